#pragma once
// TF_SolicitacoesPendentes ("Solicitações Pendentes"): the requisitions of one material still
// open at a base date, with their open quantity and its total. The detail screen opens it for
// the requisition being edited.
//
// Which requisitions are open follows the configuration's write-off mode
// (utiliza_baixa_solicit_compra of korvu.config_korvu):
// - write-off mode (1): every requisition dated on or before the base date, with its quantity
//   less what was written off on or before that date (0 when written off by then, the whole
//   quantity when written off later); the edited requisition is listed too;
// - standard mode (0): every requisition dated on or before the base date that no purchase
//   order covers, other than the edited requisition.
// Either way only approved or pending requisitions ('S', 'P') not yet turned into purchase
// items count; company 0 or warehouse 0 stand for any. A material without any stock position
// lists its requisitions too.

#include "framework/C_Consult_Form5.h"
#include "platform/core/DateTime.h"

namespace korvu::db {
class TDataSource;
class TQuery;
} // namespace korvu::db

namespace korvu::ui {
class TGrid;
class TGridTableView;
class TGridColumn;
} // namespace korvu::ui

namespace korvu {

class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
public:
    explicit TF_SolicitacoesPendentes(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_SolicitacoesPendentes"; }

    ui::TGrid* cxGrid1 = nullptr;
    ui::TGridTableView* cxGrid1DBTableView1 = nullptr;
    ui::TGridColumn* cxGrid1DBTableView1CODIGO_EMPRESA = nullptr;
    ui::TGridColumn* cxGrid1DBTableView1DATA = nullptr;
    ui::TGridColumn* cxGrid1DBTableView1ANO_SOLICITACAO = nullptr;
    ui::TGridColumn* cxGrid1DBTableView1NUMERO_SOLICITACAO = nullptr;
    ui::TGridColumn* cxGrid1DBTableView1QUANTIDADE = nullptr;

    db::TQuery* Q_SolicitacoesPendentes = nullptr;
    db::TDataSource* DS_SolicitacoesPendentes = nullptr;

    /// The format of the quantities in the grid.
    static constexpr const char* kFormatoQuantidade = "###,##0.00";
    /// The format of the footer's total.
    static constexpr const char* kFormatoTotal = " ,0.00;- ,0.00";

    /// Lists the open requisitions of the material for the company and warehouse (0: any) at
    /// the base date (its time is ignored), leaving out the requisition of that year and number
    /// in standard mode. Raises the database's error when the query fails.
    void atualiza_Grid(double p_codigo_material, double p_codigo_empresa,
                       double p_codigo_almoxarifado, TDateTime p_data_base,
                       double p_ano_solicitacao, double p_numero_solicitacao);

    /// The quantities take their display format; the dates show the day.
    void Q_SolicitacoesPendentesAfterOpen(db::TDataSet& DataSet);

private:
    void DefineForm();
};

} // namespace korvu
