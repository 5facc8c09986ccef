// Form definition of TF_ProcessarContabilizacaoInconsistencia: the screen, then its report.

#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

#include "framework/BaseFormParts.h"
#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "reports/ReportParts.h"

namespace korvu {

using namespace report;
using namespace ui;

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// The grid's columns; the description takes the rest of the screen's width.
const Coluna kColunasGrade[] = {
    {"CODIGO_EMPRESA", "Empresa", 76},
    {"DATA", "Data", 74},
    {"CHAVE", "Chave", 69},
    {"ESPECIE", "Espécie", 126},
    {"DOCUMENTO", "Documento", 146},
    {"DESCRICAO", "Descrição", 362},
};

struct ColunaRelatorio {
    const char* titulo;
    const char* campo;
    int left;
    int width;
    TAlignment alinhamento;
};

// The report's columns: heading and field share place and alignment; the full description
// stretches its row.
const ColunaRelatorio kColunasRelatorio[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 45, taRightJustify},
    {"Data", "DATA", 55, 60, taLeftJustify},
    {"Chave", "CHAVE", 125, 45, taRightJustify},
    {"Espécie", "ESPECIE", 180, 155, taLeftJustify},
    {"Documento", "DOCUMENTO", 345, 80, taLeftJustify},
    {"Descrição", "DESCRICAO_ERRO", 435, 311, taLeftJustify},
};

// Arial of `points`, in `style`.
void Arial(TReportPrintable* printable, int points, TFontStyles style = {}) {
    printable->Font().SetName("Arial");
    printable->Font().SetSize(points);
    printable->Font().SetStyle(style);
}

} // namespace

void TF_ProcessarContabilizacaoInconsistencia::DefineForm() {
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    SetWidth(885);
    SetHeight(560);
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});

    ToolButton1 = NewToolbarDivider(this, "ToolButton1", ToolBar1);
    B_Imprime = NewFlatButton(this, "B_Imprime", ToolBar1, "&Imprime", 65);
    B_Imprime->SetHint("Imprimir o relatório");
    B_Imprime->OnClick = Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    Q_Inconsistencia = NewOwnedObject<db::TQuery>(this, "Q_Inconsistencia");
    Q_Inconsistencia->SetName("Q_Inconsistencia");
    Q_Inconsistencia->SetDatabaseName(kDataBaseName);
    Q_Inconsistencia->SQL().SetText(kSqlInconsistencia);
    DS_Inconsistencia =
        NewOwnedObject<db::TDataSource>(this, "DS_Inconsistencia", Q_Inconsistencia);

    cxGrid1 = NewControl<TGrid>(this, "cxGrid1", this);
    cxGrid1->SetAlign(alClient);
    cxGrid1DBTableView1 = NewComponent<TGridTableView>(this, "cxGrid1DBTableView1");
    cxGrid1->SetView(cxGrid1DBTableView1);
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->SetEditing(false);
    cxGrid1DBTableView1->SetFooter(true);
    for (const Coluna& coluna : kColunasGrade) {
        TGridColumn& column =
            cxGrid1DBTableView1->CreateColumn(std::string("cxGrid1DBTableView1") + coluna.campo);
        column.SetFieldName(coluna.campo);
        column.SetCaption(coluna.titulo);
        column.SetWidth(coluna.largura);
        column.SetHeaderAlignment(taCenter);
    }
    cxGrid1DBTableView1->AddFooterSummary(cxGrid1DBTableView1->Columns(0), skCount, "Total:,0");

    DefineRelatorio();
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::DefineRelatorio() {
    Relatorio = NewComponent<TReport>(this, "Relatorio");
    Relatorio->SetReportTitle("Relação Inconsistências Contabilização");
    Relatorio->Page().SetMargins(6.35, 6.35, 6.35, 19.05);
    Relatorio->SetDataSet(Q_Inconsistencia);
    Relatorio->Font().SetSize(8);
    Relatorio->BeforePrint =
        Bind(this, &TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint);

    ppHeaderBand1 = NewBand(Relatorio, "ppHeaderBand1", rbPageHeader, 92);
    ppTitulo = NewPrintable<TReportLabel>(this, "ppTitulo", ppHeaderBand1, 400, 4, 346, 24);
    ppTitulo->SetCaption("Relação Inconsistências Contabilização");
    ppTitulo->SetAlignment(taRightJustify);
    ppTitulo->SetAlignToBand(true);
    Arial(ppTitulo, 14, {fsBold});
    ppLinhaTitulo = NewRule(this, "ppLinhaTitulo", ppHeaderBand1, 30);
    ppRotuloEmpresa =
        NewPrintable<TReportLabel>(this, "ppRotuloEmpresa", ppHeaderBand1, 0, 36, 55, 15);
    ppRotuloEmpresa->SetCaption("Empresa:");
    pplbEmpresa = NewPrintable<TReportLabel>(this, "pplbEmpresa", ppHeaderBand1, 60, 36, 400, 15);
    ppRotuloPeriodo =
        NewPrintable<TReportLabel>(this, "ppRotuloPeriodo", ppHeaderBand1, 0, 52, 55, 15);
    ppRotuloPeriodo->SetCaption("Período:");
    pplbPeriodo = NewPrintable<TReportLabel>(this, "pplbPeriodo", ppHeaderBand1, 60, 52, 400, 15);
    for (TReportLabel* label : {ppRotuloEmpresa, pplbEmpresa, ppRotuloPeriodo, pplbPeriodo})
        Arial(label, 9, {fsItalic});
    pplbEmpresa->SetCaption("-");
    pplbPeriodo->SetCaption("-");
    ppLinhaColunas = NewRule(this, "ppLinhaColunas", ppHeaderBand1, 71);
    ppLinhaColunasFim = NewRule(this, "ppLinhaColunasFim", ppHeaderBand1, 89);

    ppDetailBand1 = NewBand(Relatorio, "ppDetailBand1", rbDetail, 16);
    int numero = 1;
    for (const ColunaRelatorio& coluna : kColunasRelatorio) {
        const std::string sufixo = std::to_string(numero++);
        auto* titulo = NewPrintable<TReportLabel>(this, "ppTituloColuna" + sufixo, ppHeaderBand1,
                                                  coluna.left, 74, coluna.width, 14);
        titulo->SetCaption(coluna.titulo);
        titulo->SetAlignment(coluna.alinhamento);
        titulo->SetAutoSize(false);
        auto* campo = NewPrintable<TReportDBText>(this, "ppCampo" + sufixo, ppDetailBand1,
                                                  coluna.left, 2, coluna.width, 14);
        campo->SetDataSet(Q_Inconsistencia);
        campo->SetDataField(coluna.campo);
        campo->SetAlignment(coluna.alinhamento);
        campo->SetAutoSize(false);
        ppDescricaoErro = campo;
    }
    ppDescricaoErro->SetName("ppDescricaoErro");
    ppDescricaoErro->SetWordWrap(true);
    ppDescricaoErro->SetStretch(true);

    ppFooterBand1 = NewBand(Relatorio, "ppFooterBand1", rbPageFooter, 36);
    ppSistema = NewPrintable<TReportLabel>(this, "ppSistema", ppFooterBand1, 0, 2, 250, 14);
    ppSistema->SetCaption("Korvu - Sistemas Corporativos - RB");
    ppLinhaRodape = NewRule(this, "ppLinhaRodape", ppFooterBand1, 17);
    ppRotuloEmissao =
        NewPrintable<TReportLabel>(this, "ppRotuloEmissao", ppFooterBand1, 0, 20, 45, 14);
    ppRotuloEmissao->SetCaption("Emissão:");
    ppEmissao = NewPrintable<TReportSysData>(this, "ppEmissao", ppFooterBand1, 48, 20, 150, 14);
    ppEmissao->SetData(sdDateTime);
    ppRotuloPagina =
        NewPrintable<TReportLabel>(this, "ppRotuloPagina", ppFooterBand1, 660, 20, 30, 14);
    ppRotuloPagina->SetCaption("Pag.:");
    ppPagina = NewPrintable<TReportSysData>(this, "ppPagina", ppFooterBand1, 706, 20, 40, 14);
    ppPagina->SetData(sdPageNumber);
    ppPagina->SetAlignment(taRightJustify);
    ppPagina->SetAlignToBand(true);
}

} // namespace korvu
