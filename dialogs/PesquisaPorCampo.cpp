#include "dialogs/PesquisaPorCampo.h"

#include "dialogs/PesquisaParts.h"
#include "framework/C_EntryGrid2.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

std::string TPesquisaPorCampo::Predicado(const std::string& operador,
                                         const std::string& valor) const {
    return korvu::Predicado(operador, valor);
}

// --- The look-up ----------------------------------------------------------------------------

Variant TPesquisaPorCampo::Abre(const std::string& SQL, int ResultField, int DefaultField,
                                int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    const FechaAoSair fecha(*Query);
    Query->Close();
    EnvolveComMarcadores(Query->SQL(), "SELECT * FROM (", SQL, ")");
    if (!Trim(OrderField).empty())
        Query->SQL().Add("ORDER BY " + NomeCampoEntreAspas(Trim(OrderField)));
    {
        CursorGuard hourglass;
        Query->Open();
    }

    const bool pesquisa = Style == pgWordSearch;
    botaoPesquisa_->SetVisible(pesquisa);
    Panel1->SetVisible(pesquisa);
    menuPesquisa_->SetEnabled(pesquisa);
    if (pesquisa) {
        ComboBox1->Items().Assign(Query->FieldNames());
        ComboBox1->SetItemIndex(DefaultField - 1);
        ComboBox2->SetItemIndex(DefaultOperator - 1);
        PreparaModoPesquisa();
    }
    if (ShowModal() != mrOk)
        return Variant::Null();
    return Query->Fields(ResultField - 1).Value();
}

// --- Searching and sorting ------------------------------------------------------------------

void TPesquisaPorCampo::Pesquisa() {
    const std::string linha =
        LinhaWhereDoPainel(*ComboBox1, *ComboBox2, *Word_Search, *RadioMaiuscula, *RadioMinuscula);
    CursorGuard hourglass;
    Query->Close();
    PoeLinhaWhere(Query->SQL(), linha);
    Query->Open();
    DepoisDaPesquisa();
}

void TPesquisaPorCampo::PesquisaEVaiParaGrade(TObject*) {
    Pesquisa();
    if (Visible())
        DBGrid1->SetFocus();
}

void TPesquisaPorCampo::Word_SearchKeyPress(TObject*, TChar& Key) {
    if (Key != 13)
        return;
    Key = 0;
    Pesquisa();
}

void TPesquisaPorCampo::DBGrid1TitleClick(TColumn& Column) {
    CursorGuard hourglass;
    Query->Close();
    PoeOrdemPorCampo(Query->SQL(), Column.FieldName());
    Query->Open();
}

// --- Choosing -------------------------------------------------------------------------------

void TPesquisaPorCampo::B_OKClick(TObject*) {
    SetModalResult(mrOk);
}

void TPesquisaPorCampo::B_CancelaClick(TObject*) {
    SetModalResult(mrCancel);
}

void TPesquisaPorCampo::DBGrid1DblClick(TObject*) {
    B_OK->Click();
}

void TPesquisaPorCampo::OK1Click(TObject*) {
    B_OK->Click();
}

void TPesquisaPorCampo::Cancela1Click(TObject*) {
    B_Cancela->Click();
}

} // namespace korvu
