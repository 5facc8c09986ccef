// Form definition of TF_PesquisaGlobal.

#include "dialogs/C_PesquisaGlobal.h"

#include "dialogs/PesquisaParts.h"
#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

// Builds one search-mode button. Top, height and font are fixed here so the three stand in one
// row, and left and width come from the caller: the first runs from 112 to 194, the second from
// 200 to 296 and the last from 302 to 414, within the form's 426.
TRadioButton* NewModo(TForm* form, const std::string& name, TWinControl* parent,
                      const std::string& caption, const std::string& hint, int left, int width) {
    auto* radio = NewControl<TRadioButton>(form, name, parent);
    radio->SetBounds(left, 6, width, 17);
    radio->SetCaption(caption);
    radio->SetHint(hint);
    radio->SetShowHint(true);
    radio->Font().SetName("Times New Roman");
    radio->Font().SetSize(10);
    radio->Font().SetStyle({fsItalic});
    return radio;
}

} // namespace

// Called by the constructor, before the dialog can be shown. Creation follows dependence: Query,
// then the data source that takes it, then the grid that takes the data source.
void TF_PesquisaGlobal::DefineForm() {
    SetName("F_PesquisaGlobal");
    SetBaseFormLook(*this);
    SetCaption("Pesquisa ");
    SetClientWidth(426);
    SetClientHeight(336);

    Query = NewOwnedObject<db::TQuery>(this, "Query");
    Query->SetName("Query");
    Query->SetDatabaseName(kDataBaseName);
    DataSource1 = NewOwnedObject<db::TDataSource>(this, "DataSource1", Query);

    // The members keep pointers to the bar's parts; OK and Cancel get their handlers here.
    const BarraPesquisa barra = NewBarraPesquisa(this, 426);
    Panel_ToolBar = barra.panel;
    Panel_TopToolBar = barra.topMargin;
    ToolBar1 = barra.toolBar;
    B_OK = barra.ok;
    B_OK->OnClick = Bind(this, &TF_PesquisaGlobal::B_OKClick);
    B_Cancela = barra.cancela;
    B_Cancela->OnClick = Bind(this, &TF_PesquisaGlobal::B_CancelaClick);
    Bevel_Panel = barra.bevel;

    Panel1 = NewControl<TPanel>(this, "Panel1", this);
    Panel1->SetBounds(0, 37, 426, 60);
    Panel1->SetAlign(alTop);
    Panel1->SetBevelOuter(bvNone);
    Label1 = NewControl<TLabel>(this, "Label1", Panel1);
    Label1->SetBounds(8, 8, 100, 13);
    Label1->SetCaption("Modo de Pesquisa:");
    RadioButton1 = NewModo(this, "RadioButton1", Panel1, "Conteúdo",
                           "Considera o conteúdo do campo para executar a pesquisa", 112, 82);
    // Set once, at creation. FormShow leaves the mode alone, so the user's last choice holds in
    // the next look-up. VinculaPalavra treats this mode as the one left when neither of the others
    // is checked.
    RadioButton1->SetChecked(true);
    RadioButton2 = NewModo(this, "RadioButton2", Panel1, "Iniciado por",
                           "Considera o início do campo para executar a pesquisa", 200, 96);
    RadioButton3 = NewModo(this, "RadioButton3", Panel1, "Finalizado por",
                           "Considera o final do campo para executar a pesquisa", 302, 112);
    Word_Search = NewControl<TEdit>(this, "Word_Search", Panel1);
    Word_Search->SetBounds(8, 32, 311, 21);
    B_Pesquisa = NewFlatButton(this, "B_Pesquisa", Panel1, "&Pesquisar", 90);
    B_Pesquisa->SetBounds(327, 30, 90, 25);
    B_Pesquisa->OnClick = Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);

    DBGrid1 = NewGradePesquisa(this, "DBGrid1", this, DataSource1);
    // Takes the room the other aligned controls leave, so the grid grows when FormShow hides
    // Panel1.
    DBGrid1->SetAlign(alClient);
    DBGrid1->OnDblClick = Bind(this, &TF_PesquisaGlobal::DBGrid1DblClick);
    // A title click passes the column, not a sender, and so gets a lambda.
    DBGrid1->OnTitleClick = [this](TColumn& column) { DBGrid1TitleClick(column); };

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = NewMenuItem(this, "Pesquisar1", PopupMenu1->Items(), "&Pesquisar", VK_F3);
    Pesquisar1->OnClick = Bind(this, &TF_PesquisaGlobal::Pesquisar1Click);
    OK1 = NewMenuItem(this, "OK1", PopupMenu1->Items(), "&OK", VK_RETURN);
    OK1->OnClick = Bind(this, &TF_PesquisaGlobal::OK1Click);
    Cancela1 = NewMenuItem(this, "Cancela1", PopupMenu1->Items(), "&Cancela", VK_ESCAPE);
    Cancela1->OnClick = Bind(this, &TF_PesquisaGlobal::Cancela1Click);
    DBGrid1->SetPopupMenu(PopupMenu1);

    // A second menu because Enter has two meanings: in the grid's menu it accepts the row, in the
    // panel's it starts a search.
    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    Pesquisar2 = NewMenuItem(this, "Pesquisar2", PopupMenu2->Items(), "&Pesquisar", VK_RETURN);
    Pesquisar2->OnClick = Bind(this, &TF_PesquisaGlobal::Pesquisar2Click);
    Panel1->SetPopupMenu(PopupMenu2);

    // Runs at each showing and opens Query, so Open itself does not have to.
    OnShow = Bind(this, &TF_PesquisaGlobal::FormShow);
}

} // namespace korvu
