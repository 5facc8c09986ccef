// Two workstations on one database (a shared file on the embedded engine, one database on
// PostgreSQL): this one works through the real screens, the list left open between its
// actions, while the other commits changes and holds transactions open. Round after round
// nothing this workstation does fails with the busy database, it waits for the other's
// transaction instead, F9 shows what the other committed, and nothing either side wrote is
// lost.

#include "tests/requisitions/DetalheFixture.h"

#include "platform/db/connection/TDatabase.h"
#include "platform/db/param/TParams.h"

#include <chrono>
#include <future>
#include <thread>

namespace korvu::testing {
namespace {

class DuasEstacoesTest : public DetalheTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.onFile = true;
        Abre(options);
        outra.SetDatabaseName("Estacao_B");
        outra.SetDriverName(GetParam() == Engine::Postgres ? "POSTGRES" : "SQLITE");
        outra.Params() = database->ParamsFor("LCOSTA");
        outra.Open();
    }
    void TearDown() override {
        if (outra.InTransaction())
            outra.Rollback();
        outra.Close();
        DetalheTest::TearDown();
    }

    /// The other workstation changes a requisition's brand and commits.
    void OutraGrava(int numero, const std::string& marca) {
        outra.Connection().Execute(Marca(numero, marca), db::TParams());
    }
    /// The other workstation begins a transaction that changes a requisition's brand, and a
    /// while later, in a thread of its own, commits it.
    std::future<void> OutraSegura(int numero, const std::string& marca) {
        outra.StartTransaction();
        outra.Connection().Execute(Marca(numero, marca), db::TParams());
        return std::async(std::launch::async, [this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            outra.Commit();
        });
    }
    /// A requisition's brand as the other workstation reads it.
    std::string MarcaNaOutra(int numero) {
        const auto cursor = outra.Connection().OpenCursor(
            "SELECT MARCA FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = " +
                std::to_string(numero),
            db::TParams());
        std::vector<Variant> row(1);
        return cursor->Fetch(row.data()) ? row[0].AsString() : "(none)";
    }
    static std::string Marca(int numero, const std::string& marca) {
        return "UPDATE korvu_mat.solicitacao_compra SET MARCA = '" + marca +
               "' WHERE NUMERO_SOLICITACAO = " + std::to_string(numero);
    }
    /// F9 in the list's grid, the approved and the written-off requisitions of every company
    /// ticked.
    void Executa() {
        ShowAndActivate(*lista);
        TCheckBox* boxes[] = {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3,
                              lista->CheckBox4, lista->CheckBox5, lista->CheckBox6};
        for (int i = 0; i < 6; ++i)
            boxes[i]->SetChecked(i == 0 || i == 1 || i == 5);
        lista->DBLookupComboBox1->SetKeyValue(0);
        lista->DBGrid1->SetFocus();
        SendKey(VK_F9);
    }
    /// Changes a requisition's brand on the detail screen and saves it (Ctrl+S).
    void AlteraMarca(int numero, const std::string& marca) {
        Altera(numero, {[&](TCustomForm&) {
                   Digita(D().DBEdit5, marca);
                   SendKey(VK_TAB);
                   SendKey('S', {ssCtrl});
               }});
    }
    /// Picks the requisition (Ctrl+A in the grid) and writes it off ("&Baixar", Yes).
    void Baixa(int numero) {
        ShowAndActivate(*lista);
        lista->DBGrid1->SetFocus();
        Localiza(numero);
        SendKey('A', {ssCtrl});
        Scripted().ExpectBox(mrYes);
        Scripted().ExpectBox(mrOk);
        ui::testing::Click(*lista->b_baixar);
    }
    /// Every message box shown but the questions and the confirmations of the steps.
    std::vector<std::string> Falhas() {
        std::vector<std::string> falhas;
        for (const auto& box : Scripted().Boxes())
            if (box.Type != mtConfirmation && box.Text != "Registro(s) baixado(s)!!")
                falhas.push_back(box.Text);
        return falhas;
    }

    db::TDatabase outra;
};

TEST_P(DuasEstacoesTest, RoundAfterRoundEachSeesTheOthersWorkAndNothingFailsOrIsLost) {
    Mostra();
    // Approved requisitions of company 1 that this workstation writes off, one per round.
    const int baixas[] = {2305, 2306, 2307};
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        const std::string r = std::to_string(rodada);

        // The other workstation commits; this one's F9 shows it.
        OutraGrava(2301, "Da outra " + r);
        Executa();
        Localiza(2301);
        EXPECT_EQ(Q().FieldByName("MARCA").AsString(), "Da outra " + r);

        // This workstation changes a requisition and saves it, while the other's transaction
        // is open, then it changes one the other just committed.
        auto segura = OutraSegura(2302, "Segurada " + r);
        AlteraMarca(2303, "Desta " + r);
        segura.get();
        AlteraMarca(2302, "Desta depois " + r);
        EXPECT_EQ(MarcaNaOutra(2303), "Desta " + r);
        EXPECT_EQ(MarcaNaOutra(2302), "Desta depois " + r);

        // A new requisition, saved while the other holds its transaction.
        const int numero = ProximoNumero();
        segura = OutraSegura(2304, "Nova da outra " + r);
        Novo({[&](TCustomForm&) {
            DigitaSolicitacao(D(), "Nova " + r);
            Grava(D());
        }});
        segura.get();
        EXPECT_EQ(MarcaNaOutra(numero), "Nova " + r);
        EXPECT_EQ(MarcaNaOutra(2304), "Nova da outra " + r);

        // A write-off while the other holds its transaction.
        segura = OutraSegura(2301, "Durante a baixa " + r);
        Baixa(baixas[rodada]);
        segura.get();
        EXPECT_FALSE(Gravado("DATA_BAIXA", baixas[rodada]).IsNull());
        EXPECT_EQ(MarcaNaOutra(2301), "Durante a baixa " + r);
    }
    EXPECT_EQ(Falhas(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, DuasEstacoesTest, AllEngines(), EngineTestName);

} // namespace
} // namespace korvu::testing
