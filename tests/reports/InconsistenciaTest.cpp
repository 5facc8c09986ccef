// The accounting inconsistency screen on the demo database: its heading fields, the grid with
// the shortened description and the count in the footer, and the report printed straight to
// the printer with the description whole.

#include "reports/U_ProcessarContabilizacaoInconsistencia.h"

#include "host/DatabaseRoutines.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/report/Printer.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/NoPrinter.h"
#include "tests/support/PdfFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::PdfText;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::Click;
using ui::testing::ShowAndActivate;

// Each test gets its own demo database with company 1 current and opens the screen through Abre.
// Rows have to be recorded with Registra before Abre is called, because the screen's query is
// already open once the screen has been created.
class InconsistenciaTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo());
        database->Exec("SELECT korvu__pkg_korvu__set_empresa(1)");
    }
    void TearDown() override {
        // The screen goes first, so that its open query is released while the database still
        // exists; the base class is torn down last, the reverse of SetUp.
        tela.reset();
        database.reset();
        UiTest::TearDown();
    }
    /// Records `count` inconsistencies; the first has `descricao`.
    void Registra(int count, const std::string& descricao = "Conta bloqueada") {
        // The recursive part yields I = 1 to count, so Registra(3) writes the keys 9001, 9002 and
        // 9003 with the documents 2025/9001 to 2025/9003. The starting row does not depend on
        // count, so a count below 1 still inserts one row.
        database->Exec(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
            std::to_string(count) +
            ") INSERT INTO korvu_fis__inconsistencia_contabilizacao (CODIGO_EMPRESA, DATA, CHAVE,"
            " ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) SELECT 1, 45000 + I, 9000 + I,"
            " 'SOLICITAÇÃO DE COMPRA', '2025/' || (9000 + I), CASE I WHEN 1 THEN '" +
            descricao + "' ELSE 'Conta bloqueada' END, 'MSILVA' FROM N");
    }
    TF_ProcessarContabilizacaoInconsistencia& Abre() {
        // One screen is held at a time: a second call replaces it, and a reference returned
        // earlier must not be used afterwards.
        tela = MakeComponent<TF_ProcessarContabilizacaoInconsistencia>();
        return *tela;
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_ProcessarContabilizacaoInconsistencia> tela;
};

TEST_F(InconsistenciaTest, TheHeadingNamesTheCurrentCompanyAndTheServersDate) {
    TF_ProcessarContabilizacaoInconsistencia& form = Abre();
    EXPECT_EQ(form.sEmpresaContabil, NomeEmpresa(1));
    // The accented letters stay in lower case while the rest of the name is in capitals; the
    // literal pins that down, which comparing with NomeEmpresa alone would not.
    EXPECT_EQ(form.sEmpresaContabil, "METALúRGICA VALE DO AçO LTDA");
    const std::string hoje = DateToStr(DataHoraServidor());
    // The period starts as a single day, so both of its ends are the same date.
    EXPECT_EQ(form.sPeriodoContabil, hoje + " a " + hoje);
    // Both sides of the comparison above go through DateToStr, so the pattern checks separately
    // that day and month have two digits and the year four.
    EXPECT_TRUE(std::regex_match(form.sPeriodoContabil,
                                 std::regex(R"(\d\d/\d\d/\d{4} a \d\d/\d\d/\d{4})")));

    // With company 0 current there is no single name to show. The screen is opened again so that
    // its heading is built under the new setting.
    database->Exec("SELECT korvu__pkg_korvu__set_empresa(0)");
    EXPECT_EQ(Abre().sEmpresaContabil, "<Todas>");
}

TEST_F(InconsistenciaTest, TheGridShowsTheRowsWithAShortDescriptionAndCountsThemInPortuguese) {
    std::string longa;
    // Each piece has ten characters, nine letters and one digit (i = 12 gives "Descricao2"), so
    // thirty make exactly 300, fifty more than the short description keeps.
    for (int i = 0; i < 30; ++i)
        longa += "Descricao" + std::to_string(i % 10);
    ASSERT_EQ(longa.size(), 300u);
    // More than 999 rows are needed for the footer to show its thousands separator.
    Registra(1234, longa);
    TF_ProcessarContabilizacaoInconsistencia& form = Abre();
    EXPECT_EQ(form.Caption(), "Inconsistências Contábeis");
    EXPECT_TRUE(form.Q_Inconsistencia->Active()) << "open as the screen is created";
    // The query stands on its first row, which has to be the one with the long text.
    EXPECT_EQ(form.Q_Inconsistencia->FieldByName("DESCRICAO").AsString(), longa.substr(0, 250));
    EXPECT_EQ(form.Q_Inconsistencia->FieldByName("DESCRICAO_ERRO").AsString(), longa);
    EXPECT_EQ(form.cxGrid1DBTableView1->FooterText(0), "Total:1.234");
    const std::vector<std::pair<std::string, int>> colunas = {
        {"Empresa", 76}, {"Data", 74}, {"Chave", 69}, {"Espécie", 126}, {"Documento", 146}};
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const TGridColumn& coluna = form.cxGrid1DBTableView1->Columns(static_cast<int>(i));
        EXPECT_EQ(coluna.Caption(), colunas[i].first);
        EXPECT_EQ(coluna.Width(), colunas[i].second);
        EXPECT_EQ(coluna.HeaderAlignment(), taCenter);
    }
    // The sixth column must be bound to the shortened field, not to DESCRICAO_ERRO.
    EXPECT_EQ(form.cxGrid1DBTableView1->Columns(5).FieldName(), "DESCRICAO");
    ShowAndActivate(form);
    ui::testing::SavePng(form, "inconsistencias");
}

TEST_F(InconsistenciaTest, ImprimeGoesStraightToThePrinterWithTheWholeDescription) {
    std::string longa;
    // The thirty words take 290 characters, so "FIM" lies beyond the 250 that the grid's field
    // keeps. Finding it in the print shows that the report used the whole description.
    for (int i = 0; i < 30; ++i)
        longa += "palavra" + std::to_string(i) + " ";
    longa += "FIM";
    Registra(3, longa);
    const std::string path = ui::testing::TestOutputPath("inconsistencias.pdf");
    // A file left by an earlier run could satisfy the text checks even if nothing were printed.
    std::filesystem::remove(path);
    const report::ScopedPrinter printer(report::NewPdfFilePrinter(path));
    TF_ProcessarContabilizacaoInconsistencia& form = Abre();
    ShowAndActivate(form);
    Click(*form.B_Imprime);

    EXPECT_TRUE(Scripted().Boxes().empty()) << "nothing asked, no preview";
    const std::string texto = PdfText(path);
    const std::string hoje = DateToStr(DataHoraServidor());
    // The document 2025/9002 belongs to the second row recorded, so finding it shows that printing
    // went past the first.
    const std::vector<std::string> esperados = {"Relação Inconsistências Contabilização",
                                                "Empresa: METALúRGICA VALE DO AçO LTDA",
                                                "Período: " + hoje + " a " + hoje,
                                                "Espécie",
                                                "Documento",
                                                "Descrição",
                                                "SOLICITAÇÃO DE COMPRA",
                                                "2025/9002",
                                                "FIM",
                                                "Korvu - Sistemas Corporativos - RB",
                                                "Emissão:",
                                                "Pag.:"};
    for (const std::string& esperado : esperados)
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    EXPECT_EQ(form.pplbEmpresa->Caption(), form.sEmpresaContabil);
}

TEST_F(InconsistenciaTest, WithoutAPrinterImprimeSaysSo) {
    Registra(1);
    const report::ScopedPrinter printer(std::make_unique<korvu::testing::NoPrinter>());
    TF_ProcessarContabilizacaoInconsistencia& form = Abre();
    ShowAndActivate(form);
    // The answer is queued before the click because the box opens and is answered within it.
    Scripted().ExpectBox(mrNo);
    Click(*form.B_Imprime);
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, report::kNoPrinterMessage);
}

} // namespace
} // namespace korvu
