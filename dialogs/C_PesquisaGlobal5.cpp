/*
 * Adapts the field-by-field look-up of its base class through two overridden steps and a few
 * handlers. PreparaModoPesquisa takes ROWID out of the searchable fields and notes that the
 * look-up is in search mode, which FormShow reads to place the focus. QueryAfterOpen hides ROWID
 * in the grid each time the rows are opened, and DepoisDaPesquisa accepts a single row.
 */
#include "dialogs/C_PesquisaGlobal5.h"

#include "dialogs/PesquisaParts.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

bool EhRowid(const std::string& nome) {
    return UpperCase(nome) == "ROWID";
}

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* Owner) : TPesquisaPorCampo(Owner) {
    DefineForm();
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style,
                                 const std::string& OrderField) {
    // Must be cleared before Abre, because nothing else resets the flag after an earlier look-up
    // in search mode.
    modoPesquisa_ = false;
    return Abre(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::PreparaModoPesquisa() {
    for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i) {
        if (EhRowid(ComboBox1->Items()[i])) {
            ComboBox1->Items().Delete(i);
            break;
        }
    }
    modoPesquisa_ = true;
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
    if (!modoPesquisa_) {
        DBGrid1->SetFocus();
        return;
    }
    Word_Search->SetFocus();
    Word_Search->SelectAll();
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet&) {
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (EhRowid(DBGrid1->Columns()[i].FieldName()))
            DBGrid1->Columns()[i].SetVisible(false);
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
    Pesquisa();
}

void TF_PesquisaGlobal5::Localizar1Click(TObject*) {
    B_Localiza->Click();
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) {
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

// A search that finds exactly one row accepts it; with more, the first row is current.
void TF_PesquisaGlobal5::DepoisDaPesquisa() {
    // Goes through the button so that this acceptance takes the same path as the user's.
    if (UmaSoLinha(*Query))
        B_OK->Click();
}

} // namespace korvu
