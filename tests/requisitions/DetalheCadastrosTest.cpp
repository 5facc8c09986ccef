// The company, requester and warehouse edits of the requisition detail screen.

#include "tests/requisitions/DetalheFixture.h"

namespace korvu::testing {
namespace {

// Drives the detail screen by keyboard, once per engine from AllEngines. A test shows the screen,
// queues the answers its message boxes will need, then hands Novo or Altera the steps to run while
// the form is open. The steps type a code, leave the edit with Tab so that its exit check runs,
// and compare boxes, captions, focus and dataset fields. Answers must be queued before the form
// opens, in the order the boxes appear, with mrNo last for the one raised by Escape.
class DetalheCadastrosTest : public DetalheTest {};

// With utiliza_replicacao_dados = 1 the company of an existing requisition is locked and that
// of a new one focused; otherwise it is always editable.
TEST_P(DetalheCadastrosTest, TheCompanyEditFollowsDataReplication) {
    for (const int replicacao : {0, 1}) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        // The setting goes into the freshly opened database before Mostra, so the screen never
        // appears under the previous round's value.
        Configura("UTILIZA_REPLICACAO_DADOS", replicacao);
        Mostra();
        // One answer serves two Escapes: the Altera steps below type nothing, so closing that form
        // is expected to ask nothing.
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            EXPECT_TRUE(D().DBEdit1->Enabled());
            EXPECT_TRUE(D().b_Empresa->Enabled());
            // Comparing two booleans tests both directions: with replication off, focus on DBEdit1
            // fails the test too.
            EXPECT_EQ(FocusedControl() == D().DBEdit1, replicacao == 1);
            SendKey(VK_ESCAPE);
        }});
        Altera(2301, {[&](TCustomForm&) {
                   EXPECT_EQ(D().DBEdit1->Enabled(), replicacao == 0) << replicacao;
                   EXPECT_EQ(D().b_Empresa->Enabled(), replicacao == 0);
                   EXPECT_EQ(D().DBEdit1->Color(), replicacao == 0 ? clWindow : clMenu);
                   SendKey(VK_ESCAPE);
               }});
    }
}

// A company the user may not work with: the warning, the description emptied, the focus back;
// the code stays. A permitted one shows its name.
TEST_P(DetalheCadastrosTest, ACompanyWithoutPermissionIsReportedAndKept) {
    Mostra();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
              Digita(D().DBEdit1, "4");
              SendKey(VK_TAB);
          },
          [&](TCustomForm&) {
              // Stops this step before the indexing below if the warning never came.
              ASSERT_EQ(Scripted().Boxes().size(), 1u);
              EXPECT_EQ(Scripted().Boxes()[0].Text,
                        "Usuário não tem Permissão para esta Empresa! - Verifique!");
              EXPECT_EQ(Scripted().Boxes()[0].Type, mtWarning);
              EXPECT_EQ(FocusedControl(), D().DBEdit1);
              EXPECT_EQ(Q().FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
              EXPECT_EQ(D().Label8->Caption(), "");
              // Recovery from the refused state. No second mrOk is queued, so another warning here
              // would use up the mrNo meant for Escape.
              Digita(D().DBEdit1, "3");
              SendKey(VK_TAB);
              EXPECT_EQ(D().Label8->Caption(), "Frigorífico São João Ltda");
              SendKey(VK_ESCAPE);
          }});
}

// An unknown code is an mtError here, while the forbidden company is an mtWarning. Because these
// steps edit requisition 2301, Escape needs its mrNo, unlike the untouched Altera of the first
// test.
TEST_P(DetalheCadastrosTest, TheRequesterMustBeAnEmployee) {
    Mostra();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    Altera(2301, {[&](TCustomForm&) {
                      Digita(D().DBEdit11, "999");
                      SendKey(VK_TAB);
                  },
                  [&](TCustomForm&) {
                      EXPECT_EQ(Scripted().Boxes()[0].Text, "Funcionário Inexistente !");
                      EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
                      EXPECT_EQ(FocusedControl(), D().DBEdit11);
                      EXPECT_EQ(D().Label21->Caption(), "");
                      Digita(D().DBEdit11, "103");
                      SendKey(VK_TAB);
                      EXPECT_EQ(D().Label21->Caption(), "LUCIANA COSTA");
                      SendKey(VK_ESCAPE);
                  }});
}

// The warehouse exit: an unknown or inactive warehouse is refused and emptied; one without a
// stock position of the material is refused by ValidaAlmoxarifado; a good one shows its name.
TEST_P(DetalheCadastrosTest, TheWarehouseMustHoldTheMaterialForTheCompany) {
    Mostra();
    // nome and vazio are separate from mensagem because a refusal has two outcomes: 9 loses both
    // code and name, while 2 is refused but keeps both.
    const struct {
        const char* almoxarifado;
        const char* mensagem;
        const char* nome;
        bool vazio;
    } cases[] = {
        {"9", "Almoxarifado não cadastrado ou inativo no Sistema!", "", true},
        {"2",
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 1001! "
         "Por favor, verifique! ",
         "Almoxarifado de Manutenção", false},
        {"1", nullptr, "Almoxarifado Central", false},
        {"77", "Almoxarifado não cadastrado ou inativo no Sistema!", "", true}, // after one
    };
    // One mrOk per case with a message, three in total; a new refused case needs another one
    // before the mrNo.
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    // The material comes first because the warehouse check depends on it: the refusal of 2 names
    // material 1001.
    Passos passos{[&](TCustomForm&) { Digita(D().DBEdit2, "1001"); }};
    for (const auto& c : cases) {
        // These steps run later, inside Novo. c refers to an element of cases, which outlives that
        // call; a by-value loop variable captured this way would be gone.
        passos.push_back([&](TCustomForm&) {
            // Boxes accumulate across the steps, so each case measures its own increase: none for
            // warehouse 1, one for 77.
            const std::size_t antes = Scripted().Boxes().size();
            Digita(D().DBEdit13, c.almoxarifado);
            SendKey(VK_TAB);
            EXPECT_EQ(Scripted().Boxes().size(), antes + (c.mensagem != nullptr ? 1 : 0))
                << c.almoxarifado;
            if (c.mensagem != nullptr) {
                EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem);
            }
            EXPECT_EQ(D().lblAlmoxarifado->Caption(), c.nome) << c.almoxarifado;
            EXPECT_EQ(Q().FieldByName("CODIGO_ALMOXARIFADO").IsNull(), c.vazio);
        });
    }
    passos.push_back([](TCustomForm&) { SendKey(VK_ESCAPE); });
    Novo(std::move(passos));
}

TEST_P(DetalheCadastrosTest, ValidaAlmoxarifadoChecksCompanyMaterialAndActivePosition) {
    Mostra();
    // Warehouse 2 passes for company 1 with material 0 but fails with 1001, so the material does
    // narrow the check. Warehouse 3 fails for company 1, yet for company 2 it gets as far as the
    // deactivated message.
    const struct {
        double almoxarifado, empresa, material;
        const char* mensagem;
    } cases[] = {
        {1, 1, 1001, nullptr},
        {1, 1, 0, nullptr}, // material 0: any stock position of the warehouse
        {2, 1, 0, nullptr},
        {3, 1, 0,
         "ATENÇÃO: O almoxarifado 3 não pertence a empresa 1, ou não pertence ao "
         "material 0! Por favor, verifique! "},
        {2, 1, 1001,
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao "
         "material 1001! Por favor, verifique! "},
        {3, 2, 1020,
         "Operação não permitida! Almoxarifado 3 desativado para o Material 1020! "
         "Verifique o cadastro de Materiais!"},
    };
    for (const auto& c : cases) {
        if (c.mensagem == nullptr) {
            EXPECT_NO_THROW(D().ValidaAlmoxarifado(c.almoxarifado, c.empresa, c.material));
            continue;
        }
        Scripted().ExpectBox(mrOk);
        // A refusal shows its box first and then throws EAbort, so the caller stops without a
        // second message.
        EXPECT_THROW(D().ValidaAlmoxarifado(c.almoxarifado, c.empresa, c.material), EAbort);
        EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem);
        EXPECT_EQ(Scripted().Boxes().back().Type, mtError);
    }
}

INSTANTIATE_TEST_SUITE_P(, DetalheCadastrosTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::testing
