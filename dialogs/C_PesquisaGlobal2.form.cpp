// Form definition of TF_PesquisaGlobal2.

#include "dialogs/C_PesquisaGlobal2.h"

#include "dialogs/PesquisaParts.h"
#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

// Called by the constructor. Apart from the search button and its two menu items, the members
// filled here are inherited, so the base class works on controls that this method must have
// created.
void TF_PesquisaGlobal2::DefineForm() {
    SetName("F_PesquisaGlobal2");
    SetBaseFormLook(*this);
    SetCaption("Pesquisa ");
    SetClientWidth(705);
    SetClientHeight(440);

    Query = NewOwnedObject<db::TQuery>(this, "Query");
    Query->SetName("Query");
    Query->SetDatabaseName(kDataBaseName);
    // Query must exist first, since the data source takes it here and the grid takes the data
    // source below.
    DataSource1 = NewOwnedObject<db::TDataSource>(this, "DataSource1", Query);

    const BarraPesquisa barra = NewBarraPesquisa(this, 705);
    Panel_ToolBar = barra.panel;
    Panel_TopToolBar = barra.topMargin;
    ToolBar1 = barra.toolBar;
    B_OK = barra.ok;
    B_OK->OnClick = Bind(this, &TF_PesquisaGlobal2::B_OKClick);
    B_Cancela = barra.cancela;
    B_Cancela->OnClick = Bind(this, &TF_PesquisaGlobal2::B_CancelaClick);
    Bevel_Panel = barra.bevel;

    Panel1 = NewControl<TPanel>(this, "Panel1", this);
    // Two rows share the 62 pixels of height: field, operator, word and button end by 31, and the
    // case options run from 38 to 55.
    Panel1->SetBounds(0, 37, 705, 62);
    Panel1->SetAlign(alTop);
    Panel1->SetBevelOuter(bvNone);
    ComboBox1 = NewControl<TComboBox>(this, "ComboBox1", Panel1);
    ComboBox1->SetBounds(8, 8, 185, 21);
    // Only entries of the list can be chosen. It gets none here because the fields depend on the
    // statement given to Open.
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetDropDownCount(16);
    // The order is part of the interface: DefaultOperator counts from 1 in this list, so 1 is
    // "Contendo" and 4 is "=". TF_PesquisaGlobal5 has another order, where 1 is "Iniciado".
    ComboBox2 =
        NewListaOperadores(this, "ComboBox2", Panel1,
                           {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    ComboBox2->SetBounds(199, 8, 105, 21);
    Word_Search = NewControl<TEdit>(this, "Word_Search", Panel1);
    Word_Search->SetBounds(310, 8, 286, 21);
    Word_Search->OnKeyPress = Bind(this, &TF_PesquisaGlobal2::Word_SearchKeyPress);
    B_Pesquisa = NewFlatButton(this, "B_Pesquisa", Panel1, "&Pesquisar", 97);
    // The gaps across are 6 wide: the word runs from 310 to 596 and the button from 602 to 699, 6
    // short of the form's 705.
    B_Pesquisa->SetBounds(602, 6, 97, 25);
    B_Pesquisa->OnClick = Bind(this, &TF_PesquisaGlobal2::B_PesquisaClick);
    const OpcoesCaixa caixa = NewOpcoesCaixa(this, Panel1);
    RadioMaiuscula = caixa.maiuscula;
    RadioMaiuscula->SetBounds(8, 38, 100, 17);
    RadioMinuscula = caixa.minuscula;
    RadioMinuscula->SetBounds(112, 38, 100, 17);
    RadioIdentico = caixa.identico;
    RadioIdentico->SetBounds(216, 38, 100, 17);

    DBGrid1 = NewGradePesquisa(this, "DBGrid1", this, DataSource1);
    DBGrid1->SetAlign(alClient);
    DBGrid1->OnDblClick = Bind(this, &TF_PesquisaGlobal2::DBGrid1DblClick);
    DBGrid1->OnKeyDown = Bind(this, &TF_PesquisaGlobal2::DBGrid1KeyDown);
    DBGrid1->OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = NewMenuItem(this, "Pesquisar1", PopupMenu1->Items(), "&Pesquisar", VK_F3);
    Pesquisar1->OnClick = Bind(this, &TF_PesquisaGlobal2::Pesquisar1Click);
    OK1 = NewMenuItem(this, "OK1", PopupMenu1->Items(), "&OK", VK_RETURN);
    OK1->OnClick = Bind(this, &TF_PesquisaGlobal2::OK1Click);
    Cancela1 = NewMenuItem(this, "Cancela1", PopupMenu1->Items(), "&Cancela", VK_ESCAPE);
    Cancela1->OnClick = Bind(this, &TF_PesquisaGlobal2::Cancela1Click);
    DBGrid1->SetPopupMenu(PopupMenu1);
    // The form has the same menu as the grid, while Panel1 gets its own below, where Enter
    // searches instead of accepting.
    SetPopupMenu(PopupMenu1);

    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    Pesquisar2 = NewMenuItem(this, "Pesquisar2", PopupMenu2->Items(), "&Pesquisar", VK_RETURN);
    Pesquisar2->OnClick = Bind(this, &TF_PesquisaGlobal2::PesquisaEVaiParaGrade);
    Panel1->SetPopupMenu(PopupMenu2);

    // Hands the base class this window's search button and menu item, which are declared here and
    // not in the base.
    botaoPesquisa_ = B_Pesquisa;
    menuPesquisa_ = Pesquisar1;
    OnShow = Bind(this, &TF_PesquisaGlobal2::FormShow);
}

} // namespace korvu
