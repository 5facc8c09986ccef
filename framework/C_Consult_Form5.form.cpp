// Form definition of TF_Consult_Form5.

#include "framework/C_Consult_Form5.h"

#include "framework/BaseFormParts.h"

namespace korvu {

using namespace ui;

namespace {

TSpeedButton* NewConsultButton(TComponent* owner, const std::string& name, TToolBar* toolBar,
                               const std::string& caption, const std::string& hint) {
    TSpeedButton* button = NewFlatButton(owner, name, toolBar, caption, 65);
    button->SetLayout(blGlyphTop);
    button->SetHint(hint);
    return button;
}

} // namespace

void TF_Consult_Form5::DefineForm() {
    SetName("F_Consult_Form5");
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    B_Sair->SetHint("Fechar a janela");

    ToolButton1 = NewToolbarDivider(this, "ToolButton1", ToolBar1);
    B_Localiza =
        NewConsultButton(this, "B_Localiza", ToolBar1, "&Localizar", "Localiza um registro");
    B_Localiza->OnClick = Bind(this, &TF_Consult_Form5::B_LocalizaClick);
    b_detalhe = NewConsultButton(this, "b_detalhe", ToolBar1, "&Detalhes",
                                 "Exibir detalhes do item selecionado");
    b_imprime =
        NewConsultButton(this, "b_imprime", ToolBar1, "&Imprime", "Imprimir os dados da consulta");
    b_grafico =
        NewConsultButton(this, "b_grafico", ToolBar1, "&Gráfico", "Exibir o gráfico da consulta");
    b_grafico->SetVisible(false);
}

} // namespace korvu
