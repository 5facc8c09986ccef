#pragma once
// The fixture of the requisition detail screen's tests: the demo database (on each engine)
// with company 1 current, the requisition list shown as the host shows it, and the keys the
// user presses to open the detail screen on a new or an existing requisition.

#include "requisitions/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"

#include "platform/core/DateTime.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/requisitions/Digitacao.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvu::testing {

using namespace ui;
using ui::testing::FocusedControl;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::ShowAndActivate;
using Detalhe = TF_Detalhe_Solicitacao_Compra2_Novo;
using Passos = std::vector<ModalHook::Step>;

class DetalheTest : public ui::testing::UiTest,
                    public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        Abre(TestDatabaseOptions::Demo(GetParam()));
    }
    void TearDown() override {
        lista.reset();
        database.reset();
        UiTest::TearDown();
    }
    /// A fresh demo database with company 1 current; no list yet.
    void Abre(const TestDatabaseOptions& options) {
        lista.reset();
        database.reset();
        database = std::make_unique<TestDatabase>(options);
        db::TQuery set;
        set.SetDatabaseName("Data_Base");
        set.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;");
        set.ExecSQL();
        // The user types the delivery date, unless a test turns the lead times on.
        Configura("UTILIZA_LEAD_TIME", 0);
    }
    void Configura(const std::string& coluna, int valor) {
        database->Run("UPDATE korvu.config_korvu SET " + coluna + " = " + std::to_string(valor));
    }
    /// A list shown modelessly, as the host does.
    ComponentPtr<TF_Solicitacao_Compra2_Novo> NovaLista() {
        auto nova = MakeComponent<TF_Solicitacao_Compra2_Novo>();
        ShowAndActivate(*nova);
        return nova;
    }
    TF_Solicitacao_Compra2_Novo& Mostra() {
        lista = NovaLista();
        return *lista;
    }
    db::TQuery& Q() { return *lista->Q_Solicitacao_Compra; }
    Detalhe& D() { return *lista->Detalhe; }
    void Localiza(int numero) { ASSERT_TRUE(Q().Locate("NUMERO_SOLICITACAO", numero)) << numero; }

    /// Presses a key of the list's grid; the detail screen runs `passos` while it is open.
    static void NaLista(TF_Solicitacao_Compra2_Novo& l, TKey key, TShiftState shift,
                        Passos passos) {
        ModalHook hook(std::move(passos), l.Detalhe);
        ShowAndActivate(l); // the user brings the list to the front, as between two keys
        l.DBGrid1->SetFocus();
        SendKey(key, shift);
        EXPECT_TRUE(hook.Ran());
    }
    void Novo(Passos passos) { NaLista(*lista, VK_INSERT, {}, std::move(passos)); }
    void Altera(int numero, Passos passos) {
        Localiza(numero);
        NaLista(*lista, VK_RETURN, {ssAlt}, std::move(passos));
    }

    /// A column of a requisition as stored (Null when there is no such requisition).
    Variant Gravado(const std::string& coluna, double numero) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT " + coluna +
                    " FROM korvu_mat.solicitacao_compra "
                    "WHERE NUMERO_SOLICITACAO = :NUMERO");
        q.ParamByName("NUMERO").SetAsFloat(numero);
        q.Open();
        return q.IsEmpty() ? Variant::Null() : q.Fields(0).Value();
    }
    int Contagem(const std::string& tabela, int numero) {
        return std::stoi(database->Value("SELECT count(*) FROM " + tabela +
                                         " WHERE NUMERO_SOLICITACAO = " + std::to_string(numero)));
    }
    /// The number the requisition sequence gives next.
    int ProximoNumero() {
        return std::stoi(database->NativeValue(
            "SELECT LAST_NUMBER + INCREMENT_BY FROM KORVU_SEQUENCE "
            "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'",
            "SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
            "FROM korvu_mat.sq_solicitacao_compra"));
    }
    /// Types a stock requisition of 10 pairs of gloves (nothing else of them pending) for the
    /// central warehouse, due in ten days (unless lead times give the date).
    static void DigitaSolicitacao(Detalhe& d, const std::string& marca = "Gerdau") {
        Digita(d.DBEdit13, "1");
        Digita(d.DBEdit2, "1011");
        Digita(d.DBEdit3, "10");
        if (d.AdrockDBDateTimeEdit2->Enabled())
            DigitaData(d.AdrockDBDateTimeEdit2, Today() + 10);
        Digita(d.DBEdit5, marca);
    }
    /// The first column of every row a statement lists, as numbers: what a search the screen
    /// asks for would offer.
    static std::vector<double> PrimeiraColuna(const std::string& sql) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(sql);
        std::vector<double> valores;
        for (q.Open(); !q.Eof(); q.Next())
            valores.push_back(q.Fields(0).AsFloat());
        return valores;
    }
    /// Saves (Ctrl+S), answering Yes when the screen asks because other requisitions or orders
    /// of the material are pending.
    void Grava(Detalhe& d) {
        const auto zero = [](const std::string& figura) {
            return figura == "0,00" || figura == "0.00";
        };
        if (!zero(d.stSolicitacoesPendentes->Caption()) || !zero(d.stOrdensPendentes->Caption()))
            Scripted().ExpectBox(mrYes);
        SendKey('S', {ssCtrl});
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Solicitacao_Compra2_Novo> lista;
};

} // namespace korvu::testing
