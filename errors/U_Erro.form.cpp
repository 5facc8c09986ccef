// Form definition of TF_Erro.

#include "errors/U_Erro.h"

#include "errors/ErrorPictures.h"

namespace korvu {

using namespace ui;

void TF_Erro::DefineForm() {
    SetName("F_Erro");
    SetCaption("Mensagem");
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    SetClientWidth(479);
    SetClientHeight(208);
    SetColor(clWhite);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);

    Image1 = NewControl<TImage>(this, "Image1", this);
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Image1->Picture().Assign(FundoDialogoErro(479, 208));
    Image2 = NewControl<TImage>(this, "Image2", this);
    Image2->SetBounds(22, 30, 53, 57);
    Image2->Picture().Assign(IconeErro(53, 57));

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Copiarinformaestcnicas1 = NewMenuItem(this, "Copiarinformaestcnicas1", PopupMenu1->Items(),
                                          "Copiar informações técnicas");
    Copiarinformaestcnicas1->OnClick = Bind(this, &TF_Erro::Copiarinformaestcnicas1Click);
    Fechar1 = NewMenuItem(this, "Fechar1", PopupMenu1->Items(), "Fechar", VK_RETURN);
    Fechar1->OnClick = Bind(this, &TF_Erro::SpeedButton1Click);

    Memo1 = NewControl<TMemo>(this, "Memo1", this);
    Memo1->SetBounds(96, 30, 305, 90);
    Memo1->SetBorderStyle(bsNone);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical); // a long message is read to its end
    Memo1->SetColor(clWhite);
    Memo1->Font().SetName("MS Sans Serif");
    Memo1->Font().SetSize(8);
    Memo1->Font().SetColor(clNavy);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = NewControl<TSpeedButton>(this, "SpeedButton1", this);
    SpeedButton1->SetBounds(384, 172, 75, 25);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCursor(crHandPoint);
    SpeedButton1->Font().SetStyle({fsBold});
    SpeedButton1->Font().SetColor(clNavy);
    SpeedButton1->OnClick = Bind(this, &TF_Erro::SpeedButton1Click);

    SetActiveControl(Memo1);
}

} // namespace korvu
