// Form definition of TF_Solicitacao_Compra2_Novo_Legenda.

#include "requisitions/U_Solicitacao_Compra2_Novo_Legenda.h"

namespace korvu {

using namespace ui;

namespace {

using Legenda = TF_Solicitacao_Compra2_Novo_Legenda;

// One legend row. The member pointers tell DefineForm which fields of the form receive the square
// and the label it creates.
struct Linha {
    TColor cor;
    const char* texto;
    TShape* Legenda::*quadrado;
    TLabel* Legenda::*rotulo;
};

// Order matters twice: it is the order on screen and it gives the control names. The nth entry
// must point at the nth Shape and Label, or a control's name and its field would disagree.
const Linha kLinhas[] = {
    {clPurple, "Aguardando Aprovação", &Legenda::Shape1, &Legenda::Label1},
    {clGreen, "Aprovadas", &Legenda::Shape2, &Legenda::Label2},
    {clRed, "Não Aprovadas", &Legenda::Shape3, &Legenda::Label3},
    {clBlue, "Em Compra", &Legenda::Shape4, &Legenda::Label4},
    {clBlack, "Compradas", &Legenda::Shape5, &Legenda::Label5},
    {clSilver, "Baixadas", &Legenda::Shape6, &Legenda::Label6},
};

} // namespace

void TF_Solicitacao_Compra2_Novo_Legenda::DefineForm() {
    SetName("F_Solicitacao_Compra2_Novo_Legenda");
    SetCaption("Legenda");
    SetClientWidth(416);
    SetClientHeight(251);

    int top = 56;
    int numero = 1;
    // Row tops run 56, 84, 112, 140, 168 and 196, so the sixth row still fits the client height of
    // 251.
    for (const Linha& linha : kLinhas) {
        const std::string sufixo = std::to_string(numero++);
        TShape* quadrado = NewControl<TShape>(this, "Shape" + sufixo, this);
        quadrado->SetBounds(24, top + 2, 11, 10);
        quadrado->Brush().SetColor(linha.cor);
        TLabel* rotulo = NewControl<TLabel>(this, "Label" + sufixo, this);
        rotulo->SetLeft(44);
        rotulo->SetTop(top);
        rotulo->SetCaption(linha.texto);
        rotulo->Font().SetStyle({fsBold});
        this->*linha.quadrado = quadrado;
        this->*linha.rotulo = rotulo;
        top += 28;
    }
}

} // namespace korvu
