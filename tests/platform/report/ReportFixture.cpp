#include "tests/platform/report/ReportFixture.h"

#include "platform/report/TReportBand.h"

namespace korvu::report::testing {

namespace {

TReportBand* NewBand(TReport& report, const std::string& name, TReportBandType type, int height) {
    auto* band = ui::Create<TReportBand>(&report);
    band->SetName(name);
    band->SetBandType(type);
    band->SetHeight(height);
    band->SetReport(&report);
    return band;
}

} // namespace

void ReportTest::SetUp() {
    UiTest::SetUp();
    database = std::make_unique<korvu::testing::TestDatabase>();
    database->Exec("CREATE TABLE LINHA (ID INTEGER, NOME TEXT, OBS TEXT)");
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT ID, NOME, OBS FROM LINHA ORDER BY ID");

    report = ui::MakeComponent<TReport>();
    report->SetName("Relatorio");
    report->SetReportTitle("Relatório de teste");
    header = NewBand(*report, "Cabecalho", rbPageHeader, 50);
    title = header->AddPrintable<TReportLabel>();
    title->SetCaption("Título do teste");
    columns = NewBand(*report, "Colunas", rbColumnHeader, 20);
    columns->AddPrintable<TReportLabel>()->SetCaption("Nome");
    detail = NewBand(*report, "Detalhe", rbDetail, 20);
    nome = detail->AddPrintable<TReportDBText>();
    nome->SetDataSet(&query);
    nome->SetDataField("NOME");
    nome->SetAutoSize(false);
    nome->SetWidth(150);
    obs = detail->AddPrintable<TReportDBText>();
    obs->SetDataSet(&query);
    obs->SetDataField("OBS");
    obs->SetAutoSize(false);
    obs->SetBounds(obs->Left(), 2, 200, 16);
    footer = NewBand(*report, "Rodape", rbPageFooter, 30);
    pageNumber = footer->AddPrintable<TReportSysData>();
    pageNumber->SetData(sdPageNumber);
    pageNumber->SetText("Folha ");
    report->SetDataSet(&query);
}

void ReportTest::TearDown() {
    report.reset();
    query.Close();
    database.reset();
    UiTest::TearDown();
}

void ReportTest::FillRows(int count, const std::string& note) {
    database->Exec("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
                   std::to_string(count) +
                   ") INSERT INTO LINHA SELECT I, printf('Linha %03d', I), '" + note + "' FROM N");
}

void ReportTest::OpenRows() {
    query.Open();
}

} // namespace korvu::report::testing
