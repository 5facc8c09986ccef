#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "platform/ui/forms/FormDefinition.h"
#include "platform/ui/grids/TDBGrid.h"

namespace korvu {

using namespace ui;

TF_Solicitacao_Compra2_Novo* F_Solicitacao_Compra2_Novo = nullptr;

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(TComponent* Owner) : TForm(Owner) {
    DefineForm();
}

void TF_Solicitacao_Compra2_Novo::DefineForm() {
    SetName("F_Solicitacao_Compra2_Novo");
    SetCaption("Solicitação de Compra");
    SetClientWidth(849);
    SetClientHeight(480);
    SetPosition(poScreenCenter);

    DBGrid1 = NewControl<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->SetAlign(alClient);
    DBGrid1->SetReadOnly(true);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"CODIGO_EMPRESA", "Empresa", 64},
                   {"TIPO", "Tipo", 27},
                   {"DATA", "Data", 64},
                   {"ID_SOLICITACAO_COMPRA", "Chave", 44},
                   {"ANO_SOLICITACAO", "Ano", 35},
                   {"NUMERO_SOLICITACAO", "Nº Solicitação", 73},
                   {"CODIGO_MATERIAL", "Código", 51},
                   {"MATERIAL", "Material", 280},
                   {"QUANTIDADE", "Quantidade", 64},
                   {"UNIDADE_MEDIDA", "Und.", 53},
                   {"CODIGO_OBJETO_CUSTO_ORCAMENTO", "Obj. de Custo", 72},
                   {"CODIGO_EMPENHO", "Conta Contábil", 79},
                   {"FAMILIA", "Família", 177},
                   {"GRUPO", "Grupo", 175},
                   {"DATA_APROVACAO", "Data Aprovação", 86},
                   {"AUTORIZANTE", "Usuário Aprovação", 140}};
    for (const auto& column : columns) {
        TColumn& added = DBGrid1->Columns().Add();
        added.SetFieldName(column.field);
        added.SetTitleCaption(column.title);
        added.SetWidth(column.width);
    }
}

} // namespace korvu
