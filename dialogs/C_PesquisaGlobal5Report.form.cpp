// Form definition of TF_PesquisaGlobal5Report.

#include "dialogs/C_PesquisaGlobal5Report.h"

#include "dialogs/PesquisaParts.h"
#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"

#include <QImage>
#include <QPainter>

namespace korvu {

using namespace ui;

namespace {

// Each value picks the two boxes drawn by DesenhaIcone. Its switch has no default, so a value
// added without a case there gives a wholly transparent glyph.
enum class Icone { Todos, Nenhum, Inverte };

// The glyphs of the selection buttons: a ticked box, an empty box, and one of each.
QImage DesenhaIcone(Icone icone) {
    QImage image(20, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before painting; whatever the
    // boxes don't cover then lets the button show through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Draws one 9 by 9 box whose left side is at `left` + 0.5. The pen and brush are set on every
    // call because a ticked box leaves the thick green pen behind: in Inverte the second, empty
    // box would otherwise come out green.
    const auto caixa = [&](int left, bool marcada) {
        painter.setPen(QPen(QColor(10, 36, 106), 1.2));
        painter.setBrush(Qt::white);
        // The half pixel puts the thin outline on pixel centres, which keeps it sharp under
        // antialiasing. With `left` 1 and 10 the boxes span 1.5 to 10.5 and 10.5 to 19.5, so they
        // share the middle edge and fit the 20-pixel width.
        painter.drawRect(QRectF(left + 0.5, 3.5, 9, 9));
        if (!marcada)
            return;
        painter.setPen(QPen(QColor(0, 128, 0), 2));
        // For `left` 1 the tick runs from (3.5, 8) down to (5.5, 10.5) and up to (9, 5), inside
        // the box.
        painter.drawPolyline(
            QPolygonF({QPointF(left + 2.5, 8), QPointF(left + 4.5, 10.5), QPointF(left + 8, 5)}));
    };
    switch (icone) {
    case Icone::Todos:
        caixa(1, true);
        caixa(10, true);
        break;
    case Icone::Nenhum:
        caixa(1, false);
        caixa(10, false);
        break;
    case Icone::Inverte:
        caixa(1, true);
        caixa(10, false);
        break;
    }
    return image;
}

// The button gets no caption, so the hint is its only text. The caller attaches OnClick and spaces
// the buttons: 30 pixels wide at 8, 40 and 72, they stand 2 pixels apart.
TSpeedButton* NewBotaoSelecao(TForm* form, const std::string& name, TWinControl* parent, int left,
                              const std::string& hint, Icone icone) {
    auto* button = NewControl<TSpeedButton>(form, name, parent);
    button->SetBounds(left, 3, 30, 26);
    button->SetFlat(true);
    button->SetHint(hint);
    button->SetShowHint(true);
    button->Glyph().Assign(DesenhaIcone(icone));
    return button;
}

TCheckBox* NewSituacao(TForm* form, const std::string& name, TWinControl* parent,
                       const std::string& caption, int left) {
    auto* box = NewControl<TCheckBox>(form, name, parent);
    box->SetBounds(left, 4, 80, 17);
    box->SetCaption(caption);
    return box;
}

} // namespace

// Parts are created before whatever refers to them: Query before DataSource1, DataSource1 before
// the grid view, Word_Search before its menu and the active control. Keep that order when adding
// parts, since the members are null until assigned here.
void TF_PesquisaGlobal5Report::DefineForm() {
    SetName("F_PesquisaGlobal5Report");
    SetBaseFormLook(*this);
    SetCaption("Pesquisa ");
    SetPosition(poDesigned);
    // Only the position changes, as the present width and height are handed back. The size follows
    // from the client width and height set next; the 526 recurs as the width of the bars and
    // panels below.
    SetBounds(255, 160, Width(), Height());
    SetClientWidth(526);
    SetClientHeight(380);

    Query = NewOwnedObject<db::TQuery>(this, "Query");
    Query->SetName("Query");
    Query->SetDatabaseName(kDataBaseName);
    Query->SetCachedUpdates(true);
    UpdateSQL1 = NewOwnedObject<db::TUpdateSQL>(this, "UpdateSQL1");
    UpdateSQL1->SetName("UpdateSQL1");
    Query->SetUpdateObject(UpdateSQL1);
    DataSource1 = NewOwnedObject<db::TDataSource>(this, "DataSource1", Query);

    const BarraPesquisa barra = NewBarraPesquisa(this, 526);
    Panel_ToolBar = barra.panel;
    Panel_TopToolBar = barra.topMargin;
    ToolBar1 = barra.toolBar;
    B_OK = barra.ok;
    B_OK->OnClick = Bind(this, &TF_PesquisaGlobal5Report::B_OKClick);
    B_Cancela = barra.cancela;
    B_Cancela->OnClick = Bind(this, &TF_PesquisaGlobal5Report::B_CancelaClick);
    B_Localiza = NewBotaoLocaliza(this, ToolBar1);
    B_Localiza->OnClick = Bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Bevel_Panel = barra.bevel;

    const PainelPesquisa5 painel = NewPainelPesquisa5(this, 526);
    Panel1 = painel.panel;
    ComboBox1 = painel.campos;
    ComboBox2 = painel.operadores;
    Word_Search = painel.palavra;
    Word_Search->OnChange = Bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    Word_Search->OnKeyPress = Bind(this, &TF_PesquisaGlobal5Report::Word_SearchKeyPress);
    RadioMaiuscula = painel.caixa.maiuscula;
    RadioMinuscula = painel.caixa.minuscula;
    RadioIdentico = painel.caixa.identico;

    pnlAtivo = NewControl<TPanel>(this, "pnlAtivo", this);
    // The top of 97 is the 37-pixel toolbar plus the 60 pixels of Panel1, so this panel comes
    // third from the top and ends at 122.
    pnlAtivo->SetBounds(0, 97, 526, 25);
    pnlAtivo->SetAlign(alTop);
    pnlAtivo->SetBevelOuter(bvNone);
    chkAtivos = NewSituacao(this, "chkAtivos", pnlAtivo, "Ativos", 8);
    // Checked before OnClick is bound, so that building the form cannot start a search through
    // chkAtivosClick.
    chkAtivos->SetChecked(true);
    chkAtivos->OnClick = Bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos = NewSituacao(this, "chkInativos", pnlAtivo, "Inativos", 96);
    chkInativos->OnClick = Bind(this, &TF_PesquisaGlobal5Report::chkInativosClick);

    pnlMultiplasSelecao = NewControl<TPanel>(this, "pnlMultiplasSelecao", this);
    pnlMultiplasSelecao->SetAlign(alBottom);
    pnlMultiplasSelecao->SetHeight(32);
    pnlMultiplasSelecao->SetBevelOuter(bvNone);
    btnSelecionarTodos = NewBotaoSelecao(this, "btnSelecionarTodos", pnlMultiplasSelecao, 8,
                                         "Selecionar Todos", Icone::Todos);
    btnSelecionarTodos->OnClick = Bind(this, &TF_PesquisaGlobal5Report::btnSelecionarTodosClick);
    btnDesmarcarTodos = NewBotaoSelecao(this, "btnDesmarcarTodos", pnlMultiplasSelecao, 40,
                                        "Desmarcar Todos", Icone::Nenhum);
    btnDesmarcarTodos->OnClick = Bind(this, &TF_PesquisaGlobal5Report::btnDesmarcarTodosClick);
    btnInverterSelecao = NewBotaoSelecao(this, "btnInverterSelecao", pnlMultiplasSelecao, 72,
                                         "Inverter Seleção", Icone::Inverte);
    btnInverterSelecao->OnClick = Bind(this, &TF_PesquisaGlobal5Report::btnInverterSelecaoClick);

    cxGrid1 = NewControl<TGrid>(this, "cxGrid1", this);
    // The grid takes what the aligned panels leave: of 380 pixels, 122 go at the top and 32 at the
    // bottom, so 226 remain while both optional panels show.
    cxGrid1->SetAlign(alClient);
    cxGrid1DBTableView1 = NewComponent<TGridTableView>(this, "cxGrid1DBTableView1");
    cxGrid1->SetView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->SetDataSource(DataSource1);
    cxGrid1DBTableView1->SetGroupByBox(false);
    cxGrid1DBTableView1->SetIndicator(true);
    // Creation order fixes the column indexes: 0 here, 1 to 9 in the loop, 10 for grdAtivo. A
    // column inserted between them shifts those after it. The address is kept, so later
    // CreateColumn calls must not move existing columns.
    grdColunSelecionado = &cxGrid1DBTableView1->CreateColumn("grdColunSelecionado");
    grdColunSelecionado->SetWidth(41);
    grdColunSelecionado->SetCheckBox("1", "0");
    // A tick is to be posted at once, so that SEL already holds it when the user clicks the box
    // and goes straight to OK.
    grdColunSelecionado->SetImmediatePost(true);
    // All nine are made up front because the statement, and so its number of columns, is known
    // only at Open. Being read-only, like grdAtivo, they leave the tick column as the one the user
    // can edit.
    for (int i = 1; i <= 9; ++i) {
        TGridColumn& column =
            cxGrid1DBTableView1->CreateColumn("cxGrid1DBTableView1Column" + std::to_string(i));
        column.SetReadOnly(true);
        column.SetHeaderAlignment(taCenter);
    }
    grdAtivo = &cxGrid1DBTableView1->CreateColumn("grdAtivo");
    grdAtivo->SetReadOnly(true);
    grdAtivo->SetVisible(false);
    cxGrid1DBTableView1->OnDblClick =
        Bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    // The lambda passes `done` on by reference, so the handler's answer gets back to the grid. It
    // captures `this` and must not run once the form is gone.
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TGridTableView& view, TGridCanvas& canvas,
                                                   const TGridCellViewInfo& info, bool& done) {
        cxGrid1DBTableView1CustomDrawCell(view, canvas, info, done);
    };

    PopupMenu1 = NewComponent<TPopupMenu>(this, "PopupMenu1");
    Localizar1 = NewMenuItem(this, "Localizar1", PopupMenu1->Items(), "&Localizar", VK_F3);
    Localizar1->OnClick = Bind(this, &TF_PesquisaGlobal5Report::Localizar1Click);
    OK1 = NewMenuItem(this, "OK1", PopupMenu1->Items(), "&OK", VK_RETURN);
    OK1->OnClick = Bind(this, &TF_PesquisaGlobal5Report::OK1Click);
    Cancela1 = NewMenuItem(this, "Cancela1", PopupMenu1->Items(), "&Cancela", VK_ESCAPE);
    Cancela1->OnClick = Bind(this, &TF_PesquisaGlobal5Report::Cancela1Click);
    SetPopupMenu(PopupMenu1);

    // Enter is assigned twice, to OK1 in the form's menu and to Localizar2 here. Word_Search has
    // this menu of its own so that Enter there searches instead of accepting.
    PopupMenu2 = NewComponent<TPopupMenu>(this, "PopupMenu2");
    Localizar2 = NewMenuItem(this, "Localizar2", PopupMenu2->Items(), "&Localizar", VK_RETURN);
    Localizar2->OnClick = Bind(this, &TF_PesquisaGlobal5Report::Localizar2Click);
    Word_Search->SetPopupMenu(PopupMenu2);

    SetActiveControl(Word_Search);
    // Nothing above opens Query or gives it a statement; the search at each showing starts from
    // FormShow.
    OnShow = Bind(this, &TF_PesquisaGlobal5Report::FormShow);
}

} // namespace korvu
