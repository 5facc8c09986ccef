// Form definition of TF_SolicitacoesPendentes.

#include "requisitions/U_SolicitacoesPendentes.h"

#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

using namespace ui;

namespace {

// The conditions every part of the union shares.
#define KORVU_PENDENTES_COMUNS                                                                     \
    "   AND s.codigo_material = :p_codigo_material",                                               \
        "   AND s.codigo_empresa = "                                                               \
        "DECODE(:p_codigo_empresa,0,s.codigo_empresa,:p_codigo_empresa)",                          \
        "   AND s.codigo_almoxarifado = "                                                          \
        "DECODE(:p_codigo_almoxarifado,0,s.codigo_almoxarifado,:p_codigo_almoxarifado)",           \
        "   AND s.aprovado in ('S','P')", "   AND s.id_item_compra is null"

// Both modes sit in one statement and the configuration value decides which half returns rows; a
// null value counts as 0, standard mode. With 10 requested, a write-off by the base date gives 10
// - 10 = 0, and a later one gives 10 - 0 = 10. Dates are truncated, so a requisition made at 15:00
// on the base date still counts. A requisition without a process number matches no order and stays
// listed in standard mode. The shared conditions start with AND, so they must follow a WHERE. The
// outer SELECT lets one ORDER BY sort either half.
const char* const kPendentes[] = {
    "SELECT p.codigo_empresa, p.numero_solicitacao, p.ano_solicitacao, p.data, p.quantidade",
    "  FROM (",
    // Write-off mode: requested less written off by the base date, per requisition.
    "SELECT b.codigo_empresa, b.numero_solicitacao, b.ano_solicitacao, b.data,",
    "       SUM(b.solicitada) - SUM(b.baixada) quantidade",
    "  FROM (SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,",
    "               s.quantidade solicitada, 0 baixada",
    "          FROM korvu_mat.solicitacao_compra s, korvu_mat.material m,",
    "               korvu.config_korvu c",
    "         WHERE NVL(c.utiliza_baixa_solicit_compra,0) = 1",
    "           AND m.codigo_material = s.codigo_material",
    "           AND trunc(s.data) <= :p_data_base",
    KORVU_PENDENTES_COMUNS,
    "        UNION",
    "        SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,",
    "               0 solicitada, s.quantidade baixada",
    "          FROM korvu_mat.solicitacao_compra s, korvu_mat.material m,",
    "               korvu.config_korvu c",
    "         WHERE NVL(c.utiliza_baixa_solicit_compra,0) = 1",
    "           AND m.codigo_material = s.codigo_material",
    "           AND s.data_baixa IS NOT NULL",
    "           AND trunc(s.data_baixa) <= :p_data_base",
    KORVU_PENDENTES_COMUNS,
    "       ) b",
    " GROUP BY b.codigo_empresa, b.numero_solicitacao, b.ano_solicitacao, b.data",
    "UNION",
    // Standard mode: requested and not covered by a purchase order.
    "SELECT DISTINCT s.codigo_empresa, s.numero_solicitacao, s.ano_solicitacao, s.data,",
    "       s.quantidade",
    "  FROM korvu_mat.solicitacao_compra s, korvu.config_korvu c",
    " WHERE NVL(c.utiliza_baixa_solicit_compra,0) = 0",
    "   AND trunc(s.data) <= :p_data_base",
    "   AND NOT EXISTS (SELECT 1 FROM korvu_mat.ordem_compra o",
    "                    WHERE o.ano_ordem_compra = s.ano_processo",
    "                      AND o.numero_ordem_compra = s.numero_processo)",
    "   AND NOT (s.ano_solicitacao = :p_ano_solicitacao",
    "            AND s.numero_solicitacao = :p_numero_solicitacao)",
    KORVU_PENDENTES_COMUNS,
    "       ) p",
    " ORDER BY p.codigo_empresa, p.data, p.numero_solicitacao, p.ano_solicitacao",
};

#undef KORVU_PENDENTES_COMUNS

// One grid column. The text in campo serves both as the field to show and as the ending of the
// column's component name, and membro is the form field that receives the created column.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    TGridColumn* TF_SolicitacoesPendentes::*membro;
};

// Left-to-right order of the grid. Each campo must name a column of the outer SELECT in
// kPendentes. The widths add up to 653, within the client width of 690.
const Coluna kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 94, &TF_SolicitacoesPendentes::cxGrid1DBTableView1CODIGO_EMPRESA},
    {"DATA", "Data", 110, &TF_SolicitacoesPendentes::cxGrid1DBTableView1DATA},
    {"ANO_SOLICITACAO", "Ano", 143, &TF_SolicitacoesPendentes::cxGrid1DBTableView1ANO_SOLICITACAO},
    {"NUMERO_SOLICITACAO", "Número", 145,
     &TF_SolicitacoesPendentes::cxGrid1DBTableView1NUMERO_SOLICITACAO},
    {"QUANTIDADE", "Quantidade", 161, &TF_SolicitacoesPendentes::cxGrid1DBTableView1QUANTIDADE},
};

} // namespace

void TF_SolicitacoesPendentes::DefineForm() {
    SetName("F_SolicitacoesPendentes");
    SetCaption("Solicitações Pendentes");
    SetClientWidth(690);
    SetClientHeight(402);
    // These buttons belong to the base form, whose constructor has already run when DefineForm is
    // called, so they can be hidden here.
    B_Localiza->SetVisible(false);
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    Q_SolicitacoesPendentes = NewOwnedObject<db::TQuery>(this, "Q_SolicitacoesPendentes");
    Q_SolicitacoesPendentes->SetName("Q_SolicitacoesPendentes");
    Q_SolicitacoesPendentes->SetDatabaseName(kDataBaseName);
    // Each entry is added as its own line of SQL, so entries need no trailing space to stay apart
    // from the next one.
    for (const char* line : kPendentes)
        Q_SolicitacoesPendentes->SQL().Add(line);
    // This comes after the SQL because the parameters are taken from the names in its text. A name
    // used several times there, such as p_codigo_empresa inside DECODE, is still set once by name.
    for (const char* numero : {"p_codigo_material", "p_codigo_empresa", "p_codigo_almoxarifado",
                               "p_ano_solicitacao", "p_numero_solicitacao"})
        Q_SolicitacoesPendentes->ParamByName(numero).SetDataType(db::ftFloat);
    // The base date is typed as a date, matching the SetAsDate call in atualiza_Grid.
    Q_SolicitacoesPendentes->ParamByName("p_data_base").SetDataType(db::ftDate);
    // The handler captures this form, which is also the owner given to the query. It must be
    // attached before the first Open, or that result would show unformatted quantities and dates.
    Q_SolicitacoesPendentes->AfterOpen = [this](db::TDataSet& d) {
        Q_SolicitacoesPendentesAfterOpen(d);
    };
    // Rows travel from the query through this data source to the table view, which the grid
    // displays.
    DS_SolicitacoesPendentes = NewOwnedObject<db::TDataSource>(this, "DS_SolicitacoesPendentes");
    DS_SolicitacoesPendentes->SetName("DS_SolicitacoesPendentes");
    DS_SolicitacoesPendentes->SetDataSet(Q_SolicitacoesPendentes);

    cxGrid1 = NewControl<TGrid>(this, "cxGrid1", this);
    cxGrid1->SetAlign(alClient);
    cxGrid1DBTableView1 = NewComponent<TGridTableView>(this, "cxGrid1DBTableView1");
    cxGrid1->SetView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->SetDataSource(DS_SolicitacoesPendentes);
    cxGrid1DBTableView1->SetEditing(false);
    cxGrid1DBTableView1->SetGroupByBox(false);
    cxGrid1DBTableView1->SetFooter(true);
    // Joining the prefix and campo gives names such as cxGrid1DBTableView1DATA, the same as the
    // form's own fields.
    for (const Coluna& coluna : kColunas) {
        TGridColumn& column =
            cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + coluna.campo);
        column.SetFieldName(coluna.campo);
        column.SetCaption(coluna.titulo);
        column.SetWidth(coluna.largura);
        column.SetHeaderAlignment(taCenter);
        // Keeps the address of the column the view returned, so the field refers to that very
        // column and not to a copy.
        this->*coluna.membro = &column;
    }
    // Must follow the loop, which is what fills the quantity column's pointer; before it the
    // pointer is still null.
    cxGrid1DBTableView1->AddFooterSummary(*cxGrid1DBTableView1QUANTIDADE, skSum, kFormatoTotal);
    SetActiveControl(cxGrid1);
}

} // namespace korvu
