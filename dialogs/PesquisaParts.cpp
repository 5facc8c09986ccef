/*
 * Builds the common controls of the search dialogs and carries out the steps they share around a
 * query. The builders return plain pointers, singly or in small structs, and attach no handlers,
 * so each dialog binds its own events and fills its field list. When a search runs,
 * LinhaWhereDoPainel turns the panel's state into a condition for the dialog's statement, and
 * UmaSoLinha then examines the opened rows. No state is kept between calls.
 */
#include "dialogs/PesquisaParts.h"

#include "framework/BaseFormParts.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"

namespace korvu {

using namespace ui;

// Destructors are noexcept by default, so an exception leaving this one would end the program,
// even while another error is unwinding the scope. The data set is held by reference and must
// outlive this object.
FechaAoSair::~FechaAoSair() {
    try {
        dataSet_.Close();
    } catch (...) { // closing releases the cursor; nothing the user must hear of
    }
}

BarraPesquisa NewBarraPesquisa(TForm* form, int width) {
    const ToolbarStrip strip = NewToolbarStrip(form, width, 29, 67);
    BarraPesquisa barra;
    barra.panel = strip.panel;
    barra.topMargin = strip.topMargin;
    barra.toolBar = strip.toolBar;
    barra.ok = NewFlatButton(form, "B_OK", barra.toolBar, "&OK", 67);
    barra.cancela = NewFlatButton(form, "B_Cancela", barra.toolBar, "&Cancela", 67);
    // The bevel's parent is the panel rather than the tool bar, so its line lies along the panel's
    // bottom edge and not among the buttons.
    barra.bevel = NewControl<TBevel>(form, "Bevel_Panel", barra.panel);
    barra.bevel->SetHeight(3);
    barra.bevel->SetAlign(alBottom);
    barra.bevel->SetShape(bsBottomLine);
    return barra;
}

TSpeedButton* NewBotaoLocaliza(TForm* form, TToolBar* toolBar) {
    auto* button = NewFlatButton(form, "B_Localiza", toolBar, "&Localizar", 67);
    button->SetHint("Localiza um registro");
    button->SetEnabled(false);
    return button;
}

TDBGrid* NewGradePesquisa(TForm* form, const std::string& name, TWinControl* parent,
                          db::TDataSource* source) {
    auto* grid = NewControl<TDBGrid>(form, name, parent);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    grid->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                      dgTitleClick, dgTitleHotTrack});
    grid->TitleFont().SetStyle({fsBold});
    return grid;
}

// The texts are more than labels: LinhaWhereDoPainel passes the chosen one on as the operator, so
// rewording an entry changes what LinhaWhere receives. No entry is selected here.
TComboBox* NewListaOperadores(TForm* form, const std::string& name, TWinControl* parent,
                              std::initializer_list<const char*> operadores) {
    auto* combo = NewControl<TComboBox>(form, name, parent);
    combo->SetStyle(csDropDownList);
    combo->Font().SetStyle({fsBold});
    for (const char* operador : operadores)
        combo->Items().Add(operador);
    return combo;
}

std::string LinhaWhereDoPainel(const TComboBox& campos, const TComboBox& operadores,
                               const TEdit& palavra, const TRadioButton& maiuscula,
                               const TRadioButton& minuscula) {
    // A negative index means nothing is chosen. The user has been told by the message, so EAbort
    // only has to stop the caller before it builds a condition.
    if (campos.ItemIndex() < 0 || operadores.ItemIndex() < 0) {
        MessageDlg("Escolha o campo e o operador da pesquisa.", mtInformation, {mbOK});
        throw EAbort();
    }
    // Identica is the starting value, which is why the third radio button is not a parameter: with
    // neither of the other two checked, the word is taken as identical.
    TCaixaPesquisa caixa = TCaixaPesquisa::Identica;
    if (maiuscula.Checked())
        caixa = TCaixaPesquisa::Maiusculas;
    else if (minuscula.Checked())
        caixa = TCaixaPesquisa::Minusculas;
    // The field goes by its displayed text, not its index. An empty word is not refused here but
    // passed on as it is.
    return LinhaWhere(campos.Text(), caixa, operadores.Text(), palavra.Text());
}

bool UmaSoLinha(db::TDataSet& rows) {
    // Without this test an empty result would count as one row, because Next would leave it at Eof
    // too.
    if (rows.IsEmpty())
        return false;
    // Starting from the first row matters: from the last of many rows, Next would also reach Eof.
    // With one row Next finds no other and Eof is true; with two it lands on the second and Eof is
    // false.
    rows.First();
    rows.Next();
    // Eof must be read before First moves back and resets it.
    const bool uma = rows.Eof();
    rows.First();
    return uma;
}

namespace {

TRadioButton* NewOpcao(TForm* form, const std::string& name, TWinControl* parent,
                       const std::string& caption) {
    auto* radio = NewControl<TRadioButton>(form, name, parent);
    radio->SetCaption(caption);
    radio->Font().SetName("Tahoma");
    radio->Font().SetPixelHeight(9);
    radio->Font().SetStyle({fsBold});
    return radio;
}

} // namespace

// The three buttons share `parent`, within which radio buttons exclude one another; a second set
// needs another parent.
OpcoesCaixa NewOpcoesCaixa(TForm* form, TWinControl* parent) {
    OpcoesCaixa opcoes;
    opcoes.maiuscula = NewOpcao(form, "RadioMaiuscula", parent, "&Maiúsculas");
    opcoes.minuscula = NewOpcao(form, "RadioMinuscula", parent, "Mi&núsculas");
    opcoes.identico = NewOpcao(form, "RadioIdentico", parent, "&Idêntico");
    opcoes.maiuscula->SetChecked(true);
    return opcoes;
}

PainelPesquisa5 NewPainelPesquisa5(TForm* form, int width) {
    PainelPesquisa5 painel;
    painel.panel = NewControl<TPanel>(form, "Panel1", form);
    painel.panel->SetBounds(0, 37, width, 60);
    painel.panel->SetAlign(alTop);
    painel.panel->SetBevelOuter(bvNone);
    painel.campos = NewControl<TComboBox>(form, "ComboBox1", painel.panel);
    painel.campos->SetBounds(8, 6, 200, 21);
    painel.campos->SetStyle(csDropDownList);
    painel.campos->SetDropDownCount(16);
    // The order counts, as dialogs choose an operator by position: DefaultOperator 3, counted from
    // 1, is "Contendo" at index 2. Add new operators at the end.
    painel.operadores =
        NewListaOperadores(form, "ComboBox2", painel.panel,
                           {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    painel.operadores->SetBounds(214, 6, 105, 21);
    painel.palavra = NewControl<TEdit>(form, "Word_Search", painel.panel);
    painel.palavra->SetBounds(8, 33, 311, 21);
    painel.caixa = NewOpcoesCaixa(form, painel.panel);
    // The options start at 332, clear of the word's right edge at 319, and step by their height of
    // 17: 4, 21 and 38, ending at 55 of the panel's 60.
    painel.caixa.maiuscula->SetBounds(332, 4, 100, 17);
    painel.caixa.minuscula->SetBounds(332, 21, 100, 17);
    painel.caixa.identico->SetBounds(332, 38, 100, 17);
    return painel;
}

} // namespace korvu
