#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the accounting inconsistencies the database's online
// check recorded, in a grid with their count, and printed straight to the printer as the report
// "Relação Inconsistências Contabilização" with the company and the period in its heading. The
// error dialog opens it when the accounting check rejects an operation.

#include "framework/C_Form5.h"
#include "platform/report/TReport.h"
#include "platform/report/TReportBand.h"
#include "platform/report/TReportGraphics.h"
#include "platform/report/TReportText.h"
#include "platform/ui/grids/TGrid.h"

#include <string>

namespace korvu::db {
class TDataSource;
class TQuery;
} // namespace korvu::db

namespace korvu {

/// The statement of Q_Inconsistencia: every recorded inconsistency with the first 250
/// characters of its description, by date and kind.
inline constexpr const char* kSqlInconsistencia =
    "select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
    "  from korvu_fis.inconsistencia_contabilizacao i\n"
    " order by i.data, i.especie";

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    /// Opens Q_Inconsistencia.
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::TComponent* Owner);

    std::string ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    /// The company line of the report's heading.
    std::string sEmpresaContabil;
    /// The period line of the report's heading ("dd/mm/yyyy a dd/mm/yyyy").
    std::string sPeriodoContabil;

    ui::TToolButton* ToolButton1 = nullptr;
    ui::TSpeedButton* B_Imprime = nullptr;
    db::TQuery* Q_Inconsistencia = nullptr;
    db::TDataSource* DS_Inconsistencia = nullptr;
    ui::TGrid* cxGrid1 = nullptr;
    ui::TGridTableView* cxGrid1DBTableView1 = nullptr;

    report::TReport* Relatorio = nullptr;
    report::TReportBand* ppHeaderBand1 = nullptr;
    report::TReportLabel* ppTitulo = nullptr;
    report::TReportShape* ppLinhaTitulo = nullptr;
    report::TReportLabel* ppRotuloEmpresa = nullptr;
    report::TReportLabel* pplbEmpresa = nullptr;
    report::TReportLabel* ppRotuloPeriodo = nullptr;
    report::TReportLabel* pplbPeriodo = nullptr;
    report::TReportShape* ppLinhaColunas = nullptr;
    report::TReportShape* ppLinhaColunasFim = nullptr;
    report::TReportBand* ppDetailBand1 = nullptr;
    report::TReportDBText* ppDescricaoErro = nullptr;
    report::TReportBand* ppFooterBand1 = nullptr;
    report::TReportLabel* ppSistema = nullptr;
    report::TReportShape* ppLinhaRodape = nullptr;
    report::TReportLabel* ppRotuloEmissao = nullptr;
    report::TReportSysData* ppEmissao = nullptr;
    report::TReportLabel* ppRotuloPagina = nullptr;
    report::TReportSysData* ppPagina = nullptr;

    /// The base form's creation, then the heading: the current company's name (capitals by
    /// the plain rule; "<Todas>" for none) and the server's date twice, as "d a d".
    void FormCreate(ui::TObject* Sender) override;
    /// Prints the report on the printer, without a preview.
    void B_ImprimeClick(ui::TObject* Sender);
    /// Puts the company and the period into the report's heading.
    void RelatorioBeforePrint(report::TReport& Sender, bool& PrintReport);

private:
    void DefineForm();
    void DefineRelatorio();
};

} // namespace korvu
