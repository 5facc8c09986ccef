// The pending-requisitions consultation and the list's colour legend on the demo database. The
// consultation's cases use requisitions of their own of one material (the demo's requisitions of it
// removed) against a base date ten days back.

#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo_Legenda.h"
#include "requisitions/U_SolicitacoesPendentes.h"

#include "platform/core/DateTime.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::ShowAndActivate;

// The two DELETE statements in PreparaRequisicoes spell this code out as a literal 1001, so a
// change here has to be made there too.
constexpr int kMaterial = 1001;

/// A requisition of the fixture: days are counted from today.
struct Requisicao {
    // Must be unique within a fixture list, because Linhas keys its map by this number.
    int numero;
    int empresa;
    int almoxarifado;
    double quantidade;
    // Offset in days added to Today(), so negative values lie in the past: -20 is twenty days ago.
    int diaData;
    const char* aprovado;
    // When left empty, DATA_BAIXA is stored as NULL, meaning the requisition has not been written
    // off.
    std::optional<int> diaBaixa = std::nullopt;
    bool comItemCompra = false;
    bool comOrdemCompra = false;
};

// Runs each case once per database engine. The demo database is built anew for every test, so the
// deletes, inserts and mode changes of one case do not reach the next.
class PendentesTest : public ui::testing::UiTest,
                      public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
    }
    void TearDown() override {
        // Also runs after a skipped SetUp, when the pointer is still null and the reset does
        // nothing.
        database.reset();
        UiTest::TearDown();
    }

    /// Only the fixture's requisitions of the material remain.
    void PreparaRequisicoes(const std::vector<Requisicao>& requisicoes) {
        // The attachments go first: the subquery finds them through the requisitions, and would
        // match nothing once those rows were deleted.
        database->Run("DELETE FROM korvu_mat.solicitacao_compra_anexos WHERE NUMERO_SOLICITACAO"
                      " IN (SELECT NUMERO_SOLICITACAO FROM korvu_mat.solicitacao_compra"
                      " WHERE CODIGO_MATERIAL = 1001)");
        database->Run("DELETE FROM korvu_mat.solicitacao_compra WHERE CODIGO_MATERIAL = 1001");
        // A process of the demo that a purchase order covers.
        const std::string ano =
            database->Value("SELECT MAX(ANO_ORDEM_COMPRA) FROM korvu_mat.ordem_compra");
        const int anoProcesso = std::stoi(ano);
        // The highest number is sought within the latest year only. Taking both maxima over the
        // whole table could pair the year of one order with the number of another.
        const int numeroProcesso =
            std::stoi(database->Value("SELECT MAX(NUMERO_ORDEM_COMPRA) FROM korvu_mat.ordem_compra"
                                      " WHERE ANO_ORDEM_COMPRA = " +
                                      ano));
        for (const Requisicao& r : requisicoes) {
            db::TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO,"
                        " NUMERO_SOLICITACAO, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL,"
                        " QUANTIDADE, CODIGO_UNIDADE_MEDIDA, DATA, TIPO, APROVADO, DATA_BAIXA,"
                        " ID_ITEM_COMPRA, ANO_PROCESSO, NUMERO_PROCESSO) VALUES (:ANO, :NUMERO,"
                        " :EMPRESA, :ALMOX, :MATERIAL, :QTD, 'PC', :DATA, 1, :APROVADO, :BAIXA,"
                        " :ITEM, :ANO_PROC, :NUM_PROC)");
            // The requisition year is today's, even where diaData reaches back into the previous
            // one; the tests hand the same Ano() to atualiza_Grid.
            q.ParamByName("ANO").SetAsInteger(Ano());
            q.ParamByName("NUMERO").SetAsInteger(r.numero);
            q.ParamByName("EMPRESA").SetAsInteger(r.empresa);
            q.ParamByName("ALMOX").SetAsInteger(r.almoxarifado);
            q.ParamByName("MATERIAL").SetAsInteger(kMaterial);
            q.ParamByName("QTD").SetAsFloat(r.quantidade);
            // The fraction is a time of day: 0.4 is 09:36, so a diaData of -20 gives 09:36 twenty
            // days ago. Write-offs below use 0.7, which is 16:48.
            q.ParamByName("DATA").SetAsDateTime(Today() + r.diaData + 0.4);
            q.ParamByName("APROVADO").SetAsString(r.aprovado);
            if (r.diaBaixa)
                q.ParamByName("BAIXA").SetAsDateTime(Today() + *r.diaBaixa + 0.7);
            else
                q.ParamByName("BAIXA").SetValue(Variant::Null());
            q.ParamByName("ITEM").SetValue(r.comItemCompra ? Variant(9001) : Variant::Null());
            // Rows without a purchase order all share the process 2001/1; the others point at the
            // order looked up above.
            q.ParamByName("ANO_PROC").SetAsInteger(r.comOrdemCompra ? anoProcesso : 2001);
            q.ParamByName("NUM_PROC").SetAsInteger(r.comOrdemCompra ? numeroProcesso : 1);
            q.ExecSQL();
        }
    }
    void ModoBaixa(int modo) {
        // There is no WHERE, so every configuration row changes. The tests set the mode before
        // they create the form.
        database->Run("UPDATE korvu.config_korvu SET UTILIZA_BAIXA_SOLICIT_COMPRA = " +
                      std::to_string(modo));
    }
    static int Ano() {
        int ano = 0, mes = 0, dia = 0;
        DecodeDate(Today(), ano, mes, dia);
        return ano;
    }

    /// The rows the grid lists: number -> quantity as shown.
    static std::map<int, std::string> Linhas(TF_SolicitacoesPendentes& f) {
        // Keyed by number, so the comparison ignores the order of the rows; a number listed twice
        // would keep only its last quantity.
        std::map<int, std::string> linhas;
        db::TDataSet& q = *f.Q_SolicitacoesPendentes;
        // Starts from the first row wherever the form left the cursor, and returns there
        // afterwards.
        for (q.First(); !q.Eof(); q.Next())
            linhas[q.FieldByName("NUMERO_SOLICITACAO").AsInteger()] =
                q.FieldByName("QUANTIDADE").DisplayText();
        q.First();
        return linhas;
    }

    std::unique_ptr<TestDatabase> database;
};

// With the base date at day -10, a write-off at -15 precedes it and one at -5 follows it. The
// quantities all differ, so a wrong total hints at the row that caused it.
const std::vector<Requisicao> kRequisicoes = {
    {9101, 1, 1, 5, -20, "S", -15},             // written off by the base date
    {9102, 1, 1, 7, -20, "P", -5},              // written off after it; the edited one
    {9103, 1, 1, 100, -20, "N"},                // refused
    {9104, 1, 1, 50, -20, "S", {}, true},       // turned into a purchase item
    {9105, 1, 1, 3, -20, "S", {}, false, true}, // covered by a purchase order
    {9106, 1, 1, 11, -5, "S"},                  // after the base date
    {9107, 2, 3, 2, -12, "S"},                  // another company and warehouse
};

// In mode 1 a write-off counts from its date: 9101 shows 0,00, 9102 keeps 7,00 and 9105 adds 3,00,
// giving 10,00. In mode 0 the write-off of 9101 is ignored and it shows its full 5,00, while 9102
// and 9105 drop out.
TEST_P(PendentesTest, OpenRequisitionsAtTheBaseDateInBothModes) {
    PreparaRequisicoes(kRequisicoes);
    struct Caso {
        int modo;
        // Zero stands for all companies, and likewise for all warehouses: with both at zero 9107
        // joins the list, but with warehouse 1 it stays out.
        int empresa;
        int almoxarifado;
        std::map<int, std::string> linhas;
        // Compared exactly, including the leading space of the footer text.
        std::string total;
    } casos[] = {
        {1, 1, 1, {{9101, "0,00"}, {9102, "7,00"}, {9105, "3,00"}}, " 10,00"},
        {0, 1, 1, {{9101, "5,00"}}, " 5,00"},
        {0, 0, 0, {{9101, "5,00"}, {9107, "2,00"}}, " 7,00"},
        {0, 0, 1, {{9101, "5,00"}}, " 5,00"},
        {1, 0, 0, {{9101, "0,00"}, {9102, "7,00"}, {9105, "3,00"}, {9107, "2,00"}}, " 12,00"},
    };
    for (const Caso& caso : casos) {
        // Names the failing combination, since the loop goes on after a failed expectation.
        SCOPED_TRACE("modo " + std::to_string(caso.modo) + ", empresa " +
                     std::to_string(caso.empresa) + ", almoxarifado " +
                     std::to_string(caso.almoxarifado));
        ModoBaixa(caso.modo);
        auto f = MakeComponent<TF_SolicitacoesPendentes>();
        // The base is 21:36 ten days ago, and 9102 is passed as the requisition being edited.
        f->atualiza_Grid(kMaterial, caso.empresa, caso.almoxarifado, Today() - 10 + 0.9, Ano(),
                         9102);
        EXPECT_EQ(Linhas(*f), caso.linhas);
        // The index is asked of the column itself, so the check survives a reordering of the grid.
        const int coluna = f->cxGrid1DBTableView1QUANTIDADE->Index();
        EXPECT_EQ(f->cxGrid1DBTableView1->FooterText(coluna), caso.total);
    }
}

TEST_P(PendentesTest, TheScreenClosesWithEscAndIsDrawn) {
    PreparaRequisicoes(kRequisicoes);
    ModoBaixa(1);
    auto f = MakeComponent<TF_SolicitacoesPendentes>();
    f->atualiza_Grid(kMaterial, 1, 1, Today() - 10, Ano(), 9102);
    EXPECT_FALSE(f->B_Localiza->Visible());
    EXPECT_FALSE(f->b_imprime->Visible());
    EXPECT_TRUE(f->B_Sair->Visible());
    // The callback runs while the form is modal; the picture has to come before Escape, which
    // closes it.
    const TModalResult result = ui::testing::RunModal(*f, [&] {
        if (GetParam() == korvu::testing::Engine::Sqlite) // the picture: once, on the embedded demo
            ui::testing::SavePng(*f, "solicitacoes_pendentes");
        SendKey(VK_ESCAPE);
    });
    EXPECT_NE(result, mrNone);
}

// --- The legend ------------------------------------------------------------------------------

TEST_P(PendentesTest, TheListsLegendButtonShowsTheSixColours) {
    auto lista = MakeComponent<TF_Solicitacao_Compra2_Novo>();
    ShowAndActivate(*lista);
    std::vector<std::pair<TColor, std::string>> linhas;
    // Installed before the click, because the legend opens modally and the click returns only once
    // the hook has closed it.
    ModalHook hook([&](TCustomForm& form) {
        // The cast to a reference throws if the button opens some other form.
        auto& legenda = dynamic_cast<TF_Solicitacao_Compra2_Novo_Legenda&>(form);
        // Pairs each square with the label of the same number, in the order the expected list
        // follows.
        for (auto [quadrado, rotulo] : {std::pair{legenda.Shape1, legenda.Label1},
                                        {legenda.Shape2, legenda.Label2},
                                        {legenda.Shape3, legenda.Label3},
                                        {legenda.Shape4, legenda.Label4},
                                        {legenda.Shape5, legenda.Label5},
                                        {legenda.Shape6, legenda.Label6}})
            linhas.emplace_back(quadrado->Brush().Color(), rotulo->Caption());
        if (GetParam() == korvu::testing::Engine::Sqlite)
            ui::testing::SavePng(form, "legenda");
        SendKey(VK_ESCAPE);
    });
    ui::testing::Click(*lista->b_legenda);
    // Tells a legend that never opened from one with wrong colours.
    EXPECT_TRUE(hook.Ran());
    const std::vector<std::pair<TColor, std::string>> esperadas = {
        {clPurple, "Aguardando Aprovação"},
        {clGreen, "Aprovadas"},
        {clRed, "Não Aprovadas"},
        {clBlue, "Em Compra"},
        {clBlack, "Compradas"},
        {clSilver, "Baixadas"}};
    EXPECT_EQ(linhas, esperadas);
}

// The empty prefix leaves the suite name bare; engines that are not available are skipped in
// SetUp.
INSTANTIATE_TEST_SUITE_P(, PendentesTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
