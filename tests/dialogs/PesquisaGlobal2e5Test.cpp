// The second and fifth generations of the look-up window on the demo's employees: the WHERE
// line a search puts between the markers, title sorts that keep it, words that would break a
// statement if they were spliced into it, the keys and focus of each generation, the state kept
// between look-ups, and the fifth generation's own rules (single hit, ROWID, the ordering
// column, "&Localizar").

#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"

#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "tests/dialogs/DialogTest.h"

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::Passos;
using ui::testing::Click;
using ui::testing::FocusedControl;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::TypeText;

constexpr const char* kFuncionarios =
    "select codigo_funcionario CODIGO, nome NOME from korvu_rh.funcionario";

class PesquisaGlobal2e5Test : public korvu::testing::DialogTest {
protected:
    void TearDown() override {
        f2.reset();
        f5.reset();
        DialogTest::TearDown();
    }
    TF_PesquisaGlobal2& F2() {
        if (!f2)
            f2 = MakeComponent<TF_PesquisaGlobal2>();
        return *f2;
    }
    TF_PesquisaGlobal5& F5() {
        if (!f5)
            f5 = MakeComponent<TF_PesquisaGlobal5>();
        return *f5;
    }
    /// The values of a column in every row of a dialog's query, in order.
    static std::vector<std::string> Coluna(TPesquisaPorCampo& f, const std::string& field) {
        std::vector<std::string> values;
        db::TQuery& q = *f.Query;
        const int current = q.RecNo();
        for (q.First(); !q.Eof(); q.Next())
            values.push_back(q.FieldByName(field).AsString());
        q.SetRecNo(current);
        return values;
    }
    /// The lines of a dialog's SQL from the WHERE marker on.
    static std::vector<std::string> Clausulas(TPesquisaPorCampo& f) {
        const std::vector<std::string>& lines = f.Query->SQL().Lines();
        return std::vector<std::string>(lines.begin() + 3, lines.end());
    }
    /// Searches as the user does: field, operator, word, then the search button.
    void Pesquisa(TPesquisaPorCampo& f, TControl& botao, const std::string& campo,
                  const std::string& operador, const std::string& palavra) {
        Escolhe(*f.ComboBox1, campo);
        Escolhe(*f.ComboBox2, operador);
        Digita(*f.Word_Search, palavra);
        Click(botao);
    }

    ComponentPtr<TF_PesquisaGlobal2> f2;
    ComponentPtr<TF_PesquisaGlobal5> f5;
};

TEST_F(PesquisaGlobal2e5Test, ASearchPutsItsWhereLineBetweenTheMarkersAndASortKeepsIt) {
    TF_PesquisaGlobal2& f = F2();
    ModalHook hook(Passos{[&](TCustomForm&) {
        EXPECT_EQ(f.Caption(), "Pesquisa ");
        EXPECT_EQ(f.ComboBox1->Items().ToVector(), (std::vector<std::string>{"CODIGO", "NOME"}));
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(f.RadioMaiuscula->Checked());
        EXPECT_EQ(Coluna(f, "CODIGO").size(), 10u) << "every row before any search";
        EXPECT_EQ(f.Query->SQL().Text(), "SELECT * FROM (\n" + std::string(kFuncionarios) +
                                             "\n)\n/* Clausula WHERE */\n"
                                             "/* Clausula ORDER BY */\n");
        Digita(*f.Word_Search, "ab");
        Click(*f.B_Pesquisa);
        EXPECT_EQ(Clausulas(f), (std::vector<std::string>{"/* Clausula WHERE */",
                                                          "WHERE Upper(\"NOME\") LIKE '%AB%' ",
                                                          "/* Clausula ORDER BY */"}));
        EXPECT_TRUE(Coluna(f, "NOME").empty());

        Pesquisa(f, *f.B_Pesquisa, "NOME", "Iniciado", "an");
        EXPECT_EQ(Clausulas(f), (std::vector<std::string>{"/* Clausula WHERE */",
                                                          "WHERE Upper(\"NOME\") LIKE 'AN%' ",
                                                          "/* Clausula ORDER BY */"}))
            << "the second search replaces the first";
        EXPECT_EQ(Coluna(f, "NOME"), (std::vector<std::string>{"ANTÔNIA DA CONCEIÇÃO"}));

        Pesquisa(f, *f.B_Pesquisa, "NOME", "Contendo", "conceição");
        EXPECT_EQ(Clausulas(f)[1], "WHERE Upper(\"NOME\") LIKE '%CONCEIÇÃO%' ")
            << "accented letters change case as the database's Upper changes the column";
        EXPECT_EQ(Coluna(f, "NOME"), (std::vector<std::string>{"ANTÔNIA DA CONCEIÇÃO"}));

        Click(*f.RadioMinuscula);
        Pesquisa(f, *f.B_Pesquisa, "NOME", "Contendo", "RA");
        ClicaTitulo(*f.DBGrid1, 1);
        EXPECT_EQ(Clausulas(f), (std::vector<std::string>{
                                    "/* Clausula WHERE */", "WHERE Lower(\"NOME\") LIKE '%ra%' ",
                                    "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
        EXPECT_EQ(
            Coluna(f, "NOME"),
            (std::vector<std::string>{"JOÃO OLIVEIRA", "JOSÉ ANTÔNIO PEREIRA", "PAULO FERREIRA"}))
            << "Ã sorts with A, before S";
        ClicaTitulo(*f.DBGrid1, 0);
        EXPECT_EQ(Clausulas(f).back(), "ORDER BY \"CODIGO\"");
        EXPECT_EQ(Clausulas(f).size(), 4u);
        Pesquisa(f, *f.B_Pesquisa, "CODIGO", ">=", "108");
        EXPECT_EQ(Clausulas(f), (std::vector<std::string>{
                                    "/* Clausula WHERE */", "WHERE Lower(\"CODIGO\") >= '108' ",
                                    "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}))
            << "a search keeps the sort";
        Click(*f.B_Cancela);
    }});
    EXPECT_TRUE(f.Open(kFuncionarios, 1, 2, 1, pgWordSearch).IsNull());
    EXPECT_FALSE(f.Query->Active());
    EXPECT_TRUE(Scripted().Boxes().empty());
    EXPECT_EQ(Scripted().CursorHistory().back(), crDefault);
    EXPECT_NE(std::find(Scripted().CursorHistory().begin(), Scripted().CursorHistory().end(),
                        crHourGlass),
              Scripted().CursorHistory().end());
}

// Words that would end the literal, widen the match or comment the rest out if they were
// spliced into the statement: each search sends one statement, with the word inside a literal.
TEST_F(PesquisaGlobal2e5Test, AWordIsMatchedAsALiteralNeverRunAsSQL) {
    const struct {
        const char* palavra;
        const char* linha;
        std::vector<std::string> nomes;
    } cases[] = {
        {"D'ÁVILA", "WHERE \"NOME\" LIKE '%D''ÁVILA%' ", {"BEATRIZ D'ÁVILA ROCHA"}},
        {"'", "WHERE \"NOME\" LIKE '%''%' ", {"BEATRIZ D'ÁVILA ROCHA"}},
        {"' OR 1=1 --", "WHERE \"NOME\" LIKE '%'' OR 1=1 --%' ", {}},
        {"--", "WHERE \"NOME\" LIKE '%--%' ", {}},
        {"a' || 'na", "WHERE \"NOME\" LIKE '%a'' || ''na%' ", {}},
        {"SILVA%", "WHERE \"NOME\" LIKE '%SILVA%%' ", {"MARIANA SILVA"}},
    };
    TF_PesquisaGlobal2& f = F2();
    ModalHook hook(Passos{[&](TCustomForm&) {
        Click(*f.RadioIdentico);
        for (const auto& c : cases) {
            ClearTrace();
            Digita(*f.Word_Search, c.palavra);
            Click(*f.B_Pesquisa);
            const std::vector<std::string> sent = Statements();
            ASSERT_EQ(sent.size(), 1u) << c.palavra;
            EXPECT_NE(sent[0].find("\n" + std::string(c.linha) + "\n"), std::string::npos)
                << sent[0];
            EXPECT_EQ(Coluna(f, "NOME"), c.nomes) << c.palavra;
        }
        f.DBGrid1->SetFocus();
        SendKey(VK_ESCAPE);
    }});
    EXPECT_TRUE(f.Open(kFuncionarios, 1, 2, 1, pgWordSearch).IsNull());
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(PesquisaGlobal2e5Test,
       AStatementTheDatabaseRefusesReachesTheErrorHandlerAndTheNextSearchMends) {
    TF_PesquisaGlobal2& f = F2();
    Scripted().ExpectBox(mrOk);
    ModalHook hook(Passos{[&](TCustomForm&) {
        Digita(*f.Word_Search, std::string(4100, 'a'));
        SendKey(VK_RETURN);
        EXPECT_FALSE(f.Query->Active());
        EXPECT_EQ(Clausulas(f)[1].size(), 4100u + 30) << "the refused line stays";
        Digita(*f.Word_Search, "Costa");
        SendKey(VK_RETURN);
        EXPECT_EQ(Coluna(f, "NOME"), (std::vector<std::string>{"LUCIANA COSTA"}));
        EXPECT_EQ(FocusedControl(), f.DBGrid1);
        SendKey(VK_RETURN);
    }});
    EXPECT_EQ(f.Open(kFuncionarios, 1, 2, 1, pgWordSearch), Variant(103));
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
}

TEST_F(PesquisaGlobal2e5Test, SecondGenerationKeysFocusAndPlainPickList) {
    TF_PesquisaGlobal2& f = F2();
    {
        ModalHook hook(Passos{[&](TCustomForm&) {
                                  EXPECT_EQ(FocusedControl(), f.Word_Search);
                                  TypeText("sil");
                                  SendKey(VK_RETURN); // the panel's menu: search, then the grid
                                  EXPECT_EQ(FocusedControl(), f.DBGrid1);
                                  EXPECT_EQ(Coluna(f, "NOME"),
                                            (std::vector<std::string>{"MARIANA SILVA"}));
                              },
                              [&](TCustomForm&) {
                                  SendKey(VK_F3); // the grid's menu searches again
                                  EXPECT_EQ(Coluna(f, "NOME").size(), 1u);
                                  SendKey(VK_RETURN); // OK
                              }});
        EXPECT_EQ(f.Open(kFuncionarios, 1, 2, 1, pgWordSearch), Variant(101));
    }
    {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_FALSE(f.Panel1->Visible());
            EXPECT_FALSE(f.B_Pesquisa->Visible());
            EXPECT_FALSE(f.Pesquisar1->Enabled());
            EXPECT_EQ(FocusedControl(), f.DBGrid1);
            SendKey(VK_DOWN);
            SendKey(VK_RETURN);
        });
        EXPECT_EQ(f.Open(kFuncionarios, 2, 1, 1, pgSingle), Variant("JOÃO OLIVEIRA"));
    }
    {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_TRUE(f.Panel1->Visible());
            EXPECT_EQ(f.Word_Search->Text(), "sil") << "the word is kept between look-ups";
            EXPECT_EQ(Coluna(f, "NOME").size(), 10u) << "but no search runs before asked";
            f.Close();
        });
        EXPECT_TRUE(f.Open(kFuncionarios, 1, 2, 1, pgWordSearch).IsNull());
    }
}

TEST_F(PesquisaGlobal2e5Test, FifthGenerationAcceptsASingleHitAtOnce) {
    TF_PesquisaGlobal5& f = F5();
    {
        ModalHook hook(Passos{[&](TCustomForm&) {
            EXPECT_EQ(f.ComboBox2->Items()[0], "Iniciado");
            EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
            EXPECT_EQ(FocusedControl(), f.Word_Search);
            EXPECT_FALSE(f.B_Localiza->Enabled()) << "no word yet";
            TypeText("an");
            EXPECT_TRUE(f.B_Localiza->Enabled());
            SendKey(VK_RETURN);
            EXPECT_GT(Coluna(f, "NOME").size(), 1u) << "more than one row: the dialog stays";
            EXPECT_EQ(f.Query->RecNo(), 1);
            EXPECT_EQ(FocusedControl(), f.DBGrid1);
            Digita(*f.Word_Search, "zzz");
            Click(*f.B_Localiza);
            EXPECT_TRUE(f.Query->IsEmpty()) << "no row: the dialog stays";
            SendKey(VK_BACK);
            SendKey(VK_BACK);
            SendKey(VK_BACK);
            EXPECT_FALSE(f.B_Localiza->Enabled());
            Click(*f.RadioIdentico);
            Digita(*f.Word_Search, "D'ÁVILA");
            SendKey(VK_RETURN); // one row: accepted, the dialog closes
        }});
        EXPECT_EQ(f.Open(kFuncionarios, 1, 2, 3, pgWordSearch), Variant(110));
    }
    {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_EQ(f.Word_Search->Text(), "D'ÁVILA");
            EXPECT_EQ(f.Word_Search->SelLength(), 7) << "typing replaces the kept word";
            EXPECT_TRUE(f.RadioIdentico->Checked()) << "the case option is kept";
            TypeText("MARIANA");
            SendKey(VK_F3);
        });
        EXPECT_EQ(f.Open(kFuncionarios, 2, 2, 3, pgWordSearch), Variant("MARIANA SILVA"));
    }
}

TEST_F(PesquisaGlobal2e5Test, FifthGenerationHidesRowidYetCanReturnIt) {
    TF_PesquisaGlobal5& f = F5();
    const std::string sql = "select rowid, codigo_funcionario CODIGO, nome NOME "
                            "from korvu_rh.funcionario";
    std::string rowid;
    ModalHook hook(Passos{[&](TCustomForm&) {
        EXPECT_EQ(f.ComboBox1->Items().ToVector(), (std::vector<std::string>{"CODIGO", "NOME"}));
        EXPECT_EQ(f.ComboBox1->Text(), "CODIGO");
        ASSERT_EQ(f.DBGrid1->Columns().Count(), 3);
        EXPECT_FALSE(f.DBGrid1->Columns()[0].Visible());
        ClicaTitulo(*f.DBGrid1, 2);
        EXPECT_FALSE(f.DBGrid1->Columns()[0].Visible()) << "hidden after every opening";
        Pesquisa(f, *f.B_Localiza, "NOME", "Contendo", "Costa");
        rowid = f.Query->FieldByName("ROWID").AsString();
    }});
    const Variant chosen = f.Open(sql, 1, 2, 3, pgWordSearch);
    EXPECT_FALSE(rowid.empty());
    EXPECT_EQ(VarToStr(chosen), rowid);
}

TEST_F(PesquisaGlobal2e5Test, FifthGenerationOrderingColumnAndPlainPickList) {
    TF_PesquisaGlobal5& f = F5();
    {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_EQ(Clausulas(f).back(), "ORDER BY \"NOME\"");
            EXPECT_EQ(Coluna(f, "NOME").front(), "ANTÔNIA DA CONCEIÇÃO");
            ClicaTitulo(*f.DBGrid1, 0);
            EXPECT_EQ(Clausulas(f),
                      (std::vector<std::string>{"/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                "ORDER BY \"CODIGO\""}))
                << "the click replaces the ordering column";
            EXPECT_EQ(Coluna(f, "NOME").front(), "MARIANA SILVA");
            SendKey(VK_ESCAPE);
        });
        EXPECT_TRUE(f.Open(kFuncionarios, 1, 2, 3, pgWordSearch, " NOME ").IsNull());
    }
    {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_FALSE(f.Panel1->Visible());
            EXPECT_FALSE(f.B_Localiza->Visible());
            EXPECT_EQ(FocusedControl(), f.DBGrid1);
            SendKey(VK_END, {ssCtrl});
            Click(*f.B_OK);
        });
        EXPECT_EQ(f.Open(kFuncionarios, 1, 2, 3, pgSingle, "CODIGO"), Variant(110));
    }
    EXPECT_THROW(f.Open(kFuncionarios, 1, 2, 3, pgWordSearch, "NAO_EXISTE"), EDatabaseError);
    EXPECT_FALSE(f.Query->Active());
}

} // namespace
} // namespace korvu
