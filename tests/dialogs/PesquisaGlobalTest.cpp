// The first generation of the look-up window on the demo's employees: the search word bound as
// a LIKE pattern, OK and Cancel with the values kept for GetResults, the title sorts and their
// recovery, and the plain pick list.

#include "dialogs/C_PesquisaGlobal.h"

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

class PesquisaGlobalTest : public korvu::testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        f = MakeComponent<TF_PesquisaGlobal>();
    }
    void TearDown() override {
        f.reset();
        DialogTest::TearDown();
    }
    /// The requester look-up: names and codes of the employees whose name is like the word.
    void Prepara(const std::string& from = " from korvu_rh.funcionario Where nome like "
                                           ":wordsearch") {
        f->Query->SQL().Clear();
        f->Query->SQL().Add("Select nome \"Nome\", codigo_funcionario \"Código\"");
        f->Query->SQL().Add(from);
        f->ResultField = 2;
        f->WordSearch = true;
    }
    std::vector<std::string> Nomes() {
        std::vector<std::string> nomes;
        db::TQuery& q = *f->Query;
        for (q.First(); !q.Eof(); q.Next())
            nomes.push_back(q.FieldByName("Nome").AsString());
        q.First();
        return nomes;
    }
    std::string Padrao() { return f->Query->ParamByName("WordSearch").AsString(); }

    ComponentPtr<TF_PesquisaGlobal> f;
};

TEST_F(PesquisaGlobalTest, TheWordIsUpperCasedAToZOnlyAndBoundAsThePatternOfTheMode) {
    Prepara();
    ModalHook hook(Passos{
        [&](TCustomForm&) {
            EXPECT_EQ(f->Caption(), "Pesquisa ");
            EXPECT_TRUE(f->Panel1->Visible());
            EXPECT_TRUE(f->Pesquisar1->Enabled());
            EXPECT_EQ(FocusedControl(), f->Word_Search);
            EXPECT_EQ(Padrao(), "%%") << "the empty word matches every name";
            EXPECT_EQ(Nomes().size(), 10u);
            TypeText("ção");
            SendKey(VK_F3); // the grid's menu: not where the focus is
            EXPECT_EQ(Padrao(), "%%");
            Click(*f->B_Pesquisa);
            EXPECT_EQ(Padrao(), "%çãO%");
            EXPECT_TRUE(Nomes().empty()) << "LIKE tells çãO from ÇÃO";
        },
        [&](TCustomForm&) {
            Digita(*f->Word_Search, "  an ");
            Click(*f->RadioButton2);
            Click(*f->B_Pesquisa);
            EXPECT_EQ(Padrao(), "AN%");
            Click(*f->RadioButton3);
            Click(*f->B_Pesquisa);
            EXPECT_EQ(Padrao(), "%AN");
            Click(*f->RadioButton1);
            Digita(*f->Word_Search, "d'Á");
            SendKey(VK_RETURN); // the panel's menu: search, then the grid
            EXPECT_EQ(Padrao(), "%D'Á%");
            EXPECT_EQ(Nomes(), std::vector<std::string>{"BEATRIZ D'ÁVILA ROCHA"});
            EXPECT_EQ(FocusedControl(), f->DBGrid1);
        },
        [&](TCustomForm&) { SendKey(VK_RETURN); }, // the grid's menu: OK
    });
    EXPECT_EQ(f->Open(), Variant(110));
    EXPECT_FALSE(f->Query->Active());
    EXPECT_EQ(f->GetResults(1), Variant("BEATRIZ D'ÁVILA ROCHA"));
    EXPECT_EQ(f->GetResults(2), Variant(110));
    EXPECT_THROW(f->GetResults(3), EInvalidOperation);
}

TEST_F(PesquisaGlobalTest, CancelGivesNullAndKeepsTheValuesOfTheLastOK) {
    EXPECT_THROW(f->GetResults(1), EInvalidOperation) << "nothing accepted yet";
    Prepara();
    {
        ModalHook hook(Passos{[&](TCustomForm&) {
                                  Digita(*f->Word_Search, "m"); // upper-cased: the M of MARIANA
                                  SendKey(VK_RETURN);
                              },
                              [&](TCustomForm&) { SendKey(VK_RETURN); }});
        EXPECT_EQ(f->Open(), Variant(101));
    }
    for (auto fecha : std::vector<std::function<void()>>{
             [&] { SendKey(VK_ESCAPE); }, [&] { Click(*f->B_Cancela); }, [&] { f->Close(); }}) {
        ModalHook hook([&](TCustomForm&) {
            EXPECT_EQ(f->Word_Search->Text(), "") << "every look-up starts with an empty word";
            f->DBGrid1->SetFocus();
            fecha();
        });
        EXPECT_TRUE(f->Open().IsNull());
        EXPECT_FALSE(f->Query->Active());
    }
    EXPECT_EQ(f->GetResults(1), Variant("MARIANA SILVA"));
    EXPECT_EQ(f->GetResults(2), Variant(101));
}

TEST_F(PesquisaGlobalTest, OKOnAnEmptyResultGivesNull) {
    Prepara();
    ModalHook hook(Passos{[&](TCustomForm&) {
        Digita(*f->Word_Search, "ninguém");
        Click(*f->B_Pesquisa);
        EXPECT_TRUE(Nomes().empty());
        Click(*f->B_OK);
    }});
    EXPECT_TRUE(f->Open().IsNull());
    EXPECT_TRUE(f->GetResults(1).IsNull());
}

TEST_F(PesquisaGlobalTest, TitleClicksSortAscendingThenDescendingKeepingTheWord) {
    Prepara();
    ModalHook hook(Passos{[&](TCustomForm&) {
        Digita(*f->Word_Search, "A");
        Click(*f->B_Pesquisa);
        const std::size_t encontrados = Nomes().size();
        ClicaTitulo(*f->DBGrid1, 0);
        EXPECT_EQ(f->Query->SQL().Text(),
                  "Select nome \"Nome\", codigo_funcionario \"Código\"\n from korvu_rh.funcionario"
                  "  where nome like :wordsearch order by \"Nome\" ASC /* ORDER ASC */\n");
        EXPECT_EQ(Nomes().front(), "ANTÔNIA DA CONCEIÇÃO");
        ClicaTitulo(*f->DBGrid1, 0);
        EXPECT_EQ(Nomes().front(), "RICARDO ALMEIDA");
        EXPECT_NE(f->Query->SQL().Text().find("order by \"Nome\" DESC /* ORDER DESC */"),
                  std::string::npos);
        ClicaTitulo(*f->DBGrid1, 0);
        EXPECT_EQ(Nomes().front(), "ANTÔNIA DA CONCEIÇÃO");
        ClicaTitulo(*f->DBGrid1, 1);
        EXPECT_NE(f->Query->SQL().Text().find("order by \"Código\" ASC /* ORDER ASC */"),
                  std::string::npos)
            << "another column starts ascending";
        EXPECT_EQ(Padrao(), "%A%");
        EXPECT_EQ(Nomes().size(), encontrados);
        Click(*f->B_Cancela);
    }});
    EXPECT_TRUE(f->Open().IsNull());
    EXPECT_TRUE(Scripted().Boxes().empty());
}

TEST_F(PesquisaGlobalTest, ASortTheDatabaseRefusesSaysSoAndKeepsTheStatement) {
    // The first "where" of this text is inside a literal, so the rewritten text is broken.
    f->Query->SQL().SetText("Select nome \"Nome\", 'anywhere' \"Lugar\" from korvu_rh.funcionario");
    f->ResultField = 1;
    f->WordSearch = false;
    Scripted().ExpectBox(mrOk);
    ModalHook hook(Passos{[&](TCustomForm&) {
        EXPECT_FALSE(f->Panel1->Visible());
        EXPECT_FALSE(f->Pesquisar1->Enabled());
        ClicaTitulo(*f->DBGrid1, 0);
        EXPECT_EQ(f->Query->SQL().Text(),
                  "Select nome \"Nome\", 'anywhere' \"Lugar\" from korvu_rh.funcionario\n");
        EXPECT_TRUE(f->Query->Active());
        EXPECT_EQ(Nomes().size(), 10u);
        f->DBGrid1->SetFocus();
        SendKey(VK_RETURN);
    }});
    EXPECT_EQ(f->Open(), Variant("MARIANA SILVA"));
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "Erro no filtro!");
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
    EXPECT_EQ(Scripted().CursorHistory().back(), crDefault) << "the hourglass is gone";
}

} // namespace
} // namespace korvu
