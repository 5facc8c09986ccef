// Form definition of TF_PesquisaGlobal5.

#include "dialogs/C_PesquisaGlobal5.h"

#include "dialogs/PesquisaParts.h"
#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

// Called by the constructor. The window differs from TF_PesquisaGlobal2 in its fixed position, in
// the search panel built by one call and in the search button, which sits in the toolbar.
void TF_PesquisaGlobal5::DefineForm() {
    SetName("F_PesquisaGlobal5");
    SetBaseFormLook(*this);
    SetCaption("Pesquisa ");
    // poDesigned keeps the form at the coordinates that follow. Width and height are passed back
    // unchanged there, and the client size then sets them.
    SetPosition(poDesigned);
    SetBounds(248, 150, Width(), Height());
    SetClientWidth(540);
    SetClientHeight(438);

    Query = NewOwnedObject<db::TQuery>(this, "Query");
    Query->SetName("Query");
    Query->SetDatabaseName(kDataBaseName);
    // Attached before any opening, so ROWID columns are hidden from the first rows on.
    Query->AfterOpen = [this](db::TDataSet& d) { QueryAfterOpen(d); };
    DataSource1 = NewOwnedObject<db::TDataSource>(this, "DataSource1", Query);

    const BarraPesquisa barra = NewBarraPesquisa(this, 540);
    Panel_ToolBar = barra.panel;
    Panel_TopToolBar = barra.topMargin;
    ToolBar1 = barra.toolBar;
    B_OK = barra.ok;
    B_OK->OnClick = Bind(this, &TF_PesquisaGlobal5::B_OKClick);
    B_Cancela = barra.cancela;
    B_Cancela->OnClick = Bind(this, &TF_PesquisaGlobal5::B_CancelaClick);
    // Must exist before the word's OnChange is attached, because Word_SearchChange enables or
    // disables it.
    B_Localiza = NewBotaoLocaliza(this, ToolBar1);
    B_Localiza->OnClick = Bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Bevel_Panel = barra.bevel;

    // One call builds the panel with its lists, word and case options; what remains is to keep the
    // pointers and attach the word's handlers.
    const PainelPesquisa5 painel = NewPainelPesquisa5(this, 540);
    Panel1 = painel.panel;
    ComboBox1 = painel.campos;
    ComboBox2 = painel.operadores;
    Word_Search = painel.palavra;
    Word_Search->OnChange = Bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    Word_Search->OnKeyPress = Bind(this, &TF_PesquisaGlobal5::Word_SearchKeyPress);
    RadioMaiuscula = painel.caixa.maiuscula;
    RadioMinuscula = painel.caixa.minuscula;
    RadioIdentico = painel.caixa.identico;

    DBGrid1 = NewGradePesquisa(this, "DBGrid1", this, DataSource1);
    DBGrid1->SetAlign(alClient);
    DBGrid1->OnDblClick = Bind(this, &TF_PesquisaGlobal5::DBGrid1DblClick);
    DBGrid1->OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Localizar1 = NewMenuItem(this, "Localizar1", PopupMenu1->Items(), "&Localizar", VK_F3);
    Localizar1->OnClick = Bind(this, &TF_PesquisaGlobal5::Localizar1Click);
    OK1 = NewMenuItem(this, "OK1", PopupMenu1->Items(), "&OK", VK_RETURN);
    OK1->OnClick = Bind(this, &TF_PesquisaGlobal5::OK1Click);
    Cancela1 = NewMenuItem(this, "Cancela1", PopupMenu1->Items(), "&Cancela", VK_ESCAPE);
    Cancela1->OnClick = Bind(this, &TF_PesquisaGlobal5::Cancela1Click);
    DBGrid1->SetPopupMenu(PopupMenu1);
    SetPopupMenu(PopupMenu1);

    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    Localizar2 = NewMenuItem(this, "Localizar2", PopupMenu2->Items(), "&Localizar", VK_RETURN);
    Localizar2->OnClick = Bind(this, &TF_PesquisaGlobal5::PesquisaEVaiParaGrade);
    // Attached to the word alone, so Enter searches there, while in the form's menu the same key
    // means OK.
    Word_Search->SetPopupMenu(PopupMenu2);

    // Hands the base class this window's own search button and menu item.
    botaoPesquisa_ = B_Localiza;
    menuPesquisa_ = Localizar1;
    // A starting point only: FormShow moves the focus to the grid outside search mode.
    SetActiveControl(Word_Search);
    OnShow = Bind(this, &TF_PesquisaGlobal5::FormShow);
}

} // namespace korvu
