// "Classificação Consumo" of the requisition detail screen: the ledger account (or commitment)
// and the cost object, their exits, searches and permission.

#include "tests/requisitions/DetalheFixture.h"

#include "dialogs/C_PesquisaGlobal.h"

#include <set>

namespace korvu::testing {
namespace {

class DetalheContaTest : public DetalheTest {};

// The accounts query keeps one account on its filter line; the account checks empty that line
// and set it again.
TEST_P(DetalheContaTest, TheAccountsQueryFiltersOnItsOwnLine) {
    Mostra();
    const auto& sql = D().Q_Verifica_conta_contabil->SQL();
    EXPECT_EQ(sql.Count(), 110);
    EXPECT_EQ(sql[Detalhe::kLinhaFiltroConta], "WHERE CÓDIGO = :CODIGO_EMPENHO");
}

/// Makes the new requisition on the screen one for direct application and types its material.
void DigitaDireta(Detalhe& d, const std::string& material) {
    d.AdrockDBRadioGroup1->SetFocus();
    SendKey(VK_RIGHT); // "Aplicação Direta"
    Digita(d.DBEdit2, material);
    SendKey(VK_TAB);
}

/// The codes a search's statement lists (its word matching anything), in the column `coluna`.
std::set<double> Listados(const std::vector<std::string>& linhas,
                          const std::vector<std::pair<std::string, Variant>>& params,
                          const std::string& coluna) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const std::string& linha : linhas)
        q.SQL().Add(linha);
    q.ParamByName("wordsearch").SetAsString("%");
    for (const auto& [nome, valor] : params)
        q.ParamByName(nome).SetValue(valor);
    std::set<double> codigos;
    for (q.Open(); !q.Eof(); q.Next())
        codigos.insert(q.FieldByName(coluna).AsFloat());
    return codigos;
}

// The account decides the cost object: one with cost centres and a single allowed cost object
// fixes it, one with cost centres leaves it free, one without takes it away.
TEST_P(DetalheContaTest, TheAccountFixesFreesOrTakesAwayTheCostObject) {
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        DigitaDireta(d, "1001");
        ASSERT_TRUE(d.GroupBox1->Visible());
        const struct {
            const char* conta;
            const char* objeto; // "" for none
            const char* descricao;
            bool livre;
        } cases[] = {
            {"310103", "1001", "MANUTENÇÃO MECÂNICA", true},   // EPI: several allowed, the user's
            {"310104", "1004", "ALMOXARIFADO CENTRAL", false}, // tools: exactly one
            {"310101", "", "", false},                         // cleaning: no cost centre
        };
        for (const auto& c : cases) {
            Digita(d.DBEdit14, c.conta);
            SendKey(VK_TAB);
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), c.objeto)
                << c.conta;
            EXPECT_EQ(d.Label17->Caption(), c.descricao) << c.conta;
            EXPECT_EQ(d.SpeedButton4->Enabled(), c.livre) << c.conta;
            EXPECT_EQ(d.DBEdit12->ReadOnly(), !c.livre) << c.conta;
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsString(), c.conta);
        }
        EXPECT_EQ(d.Label18->Caption(), "MATERIAL DE LIMPEZA E HIGIENE");
        // A branch charges the accounts of its head company.
        Digita(d.DBEdit1, "2");
        Digita(d.DBEdit14, "310104");
        SendKey(VK_TAB);
        EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), "1004");
        EXPECT_FALSE(d.SpeedButton4->Enabled());
        EXPECT_TRUE(Scripted().Boxes().empty());
        SendKey(VK_ESCAPE);
    }});
}

// The account exit refuses, each time with its message, the description emptied and the focus
// back: an account that does not exist (titled by the chart setting), an inactive one, and for
// direct application one the material may not use: its group restricts its accounts, the
// account is not of the company, or the company has no account at all. Save runs the same check.
TEST_P(DetalheContaTest, TheAccountExitRefusesWithItsReason) {
    const struct {
        int unificado;
        const char* material;
        const char* conta;
        bool semContasDaEmpresa;
        bool gravando; // Ctrl+S instead of leaving the edit
        const char* mensagem;
        TMsgDlgType tipo;
        const char* descricao; // left in Label18
    } cases[] = {
        {1, "1001", "999999", false, false, "Conta contábil inexistente !", mtError, ""},
        {0, "1001", "999999", false, false, "Empenho Inexistente !", mtError, ""},
        {1, "1001", "310199", false, false, "Empenho Desativado!!", mtWarning,
         "MATERIAL DE CONSUMO - DESCONTINUADO"},
        {1, "1010", "310201", false, false,
         "Conta contábil inválida para o material informado (Material: Luva de vaqueta cano "
         "curto).\r\nSó serão permitidas o uso das contas contábeis configuradas na aba "
         "\"Consumo\" do cadastro do grupo deste material(Grupo: Luvas).",
         mtWarning, ""},
        {1, "1001", "320101", false, true, "Conta contábil inválida para esta empresa", mtWarning,
         ""},
        {1, "1001", "320101", true, false, "Código conta contábil informado não existe", mtWarning,
         ""},
    };
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", c.unificado);
        if (c.semContasDaEmpresa)
            database->Run("UPDATE korvu_ger.empenho SET ATIVO = 0 WHERE CODIGO_EMPENHO IN "
                          "(SELECT CONTA FROM korvu_fis.conta_contabil WHERE CODIGO_EMPRESA = 1)");
        Mostra();
        Scripted().ExpectBox(mrOk);
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            DigitaDireta(d, c.material);
            Digita(d.DBEdit14, c.conta);
            if (c.gravando)
                SendKey('S', {ssCtrl});
            else
                SendKey(VK_TAB);
            EXPECT_EQ(Scripted().Boxes().size(), antes + 1) << c.conta;
            if (Scripted().Boxes().size() == antes + 1) {
                EXPECT_EQ(Scripted().Boxes().back().Text, c.mensagem) << c.conta;
                EXPECT_EQ(Scripted().Boxes().back().Type, c.tipo) << c.conta;
            }
            EXPECT_EQ(FocusedControl(), d.DBEdit14) << c.conta;
            EXPECT_EQ(d.Label18->Caption(), c.descricao) << c.conta;
            EXPECT_EQ(Q().State(), db::dsInsert) << "nothing saved";
            SendKey(VK_ESCAPE);
        }});
    }
}

// The material exit chooses the account: a stock requisition takes the first account its
// material may use (with the unified chart the account box is hidden), a direct-application one
// the only one when there is exactly one; without the unified chart the cost object the group
// fixes for the account fills an empty one.
TEST_P(DetalheContaTest, TheMaterialExitChoosesTheAccount) {
    const struct {
        int unificado;
        bool direta;
        const char* material;
        const char* conta;  // "" when none is chosen
        const char* objeto; // after the cost object was emptied
        bool caixa;
    } cases[] = {
        {1, false, "1010", "310101", "", false},
        {1, true, "1080", "310202", "", true},
        {1, true, "1001", "", "", true},
        {0, false, "1032", "310201", "1001", true},
    };
    for (const auto& c : cases) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", c.unificado);
        Mostra();
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").Clear();
            if (c.direta) {
                DigitaDireta(d, c.material);
            } else {
                Digita(d.DBEdit2, c.material);
                SendKey(VK_TAB);
            }
            EXPECT_EQ(d.GroupBox1->Visible(), c.caixa) << c.material;
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsString(), c.conta) << c.material;
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsString(), c.objeto)
                << c.material;
            EXPECT_EQ(Scripted().Boxes().size(), antes) << c.material;
            SendKey(VK_ESCAPE);
        }});
    }
}

// A cost object that does not exist says so, then as an inactive one aborts; an inactive one
// aborts; an active one is described.
TEST_P(DetalheContaTest, TheCostObjectExit) {
    Configura("PLANO_CONTAS_UNIFICADO", 0);
    const struct {
        const char* objeto;
        std::vector<std::pair<std::string, TMsgDlgType>> caixas;
        const char* descricao;
    } cases[] = {
        {"9999",
         {{"Objeto de Custo Inexistente !", mtError},
          {"Objeto de Custo não esta Ativo!!", mtWarning}},
         ""},
        {"1090",
         {{"Objeto de Custo não esta Ativo!!", mtWarning}},
         "PROJETO EXPANSÃO GALPÃO B (ENCERRADO)"},
        {"1002", {}, "MANUTENÇÃO ELÉTRICA"},
    };
    for (const auto& c : cases) {
        Mostra();
        for (std::size_t i = 0; i < c.caixas.size(); ++i)
            Scripted().ExpectBox(mrOk);
        Scripted().ExpectBox(mrNo);
        const std::size_t antes = Scripted().Boxes().size();
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            Digita(d.DBEdit12, c.objeto);
            SendKey(VK_TAB);
            ASSERT_EQ(Scripted().Boxes().size(), antes + c.caixas.size()) << c.objeto;
            for (std::size_t i = 0; i < c.caixas.size(); ++i) {
                EXPECT_EQ(Scripted().Boxes()[antes + i].Text, c.caixas[i].first) << c.objeto;
                EXPECT_EQ(Scripted().Boxes()[antes + i].Type, c.caixas[i].second) << c.objeto;
            }
            EXPECT_EQ(d.Label17->Caption(), c.descricao) << c.objeto;
            EXPECT_EQ(FocusedControl() == d.DBEdit12, !c.caixas.empty()) << c.objeto;
            SendKey(VK_ESCAPE);
        }});
    }
}

// The account search lists, without the unified chart, every active financial account; with it,
// those the material may use in the row's company. The cost-object search lists the user's
// active cost objects, with the unified chart only those the account allows, and F3 opens it
// only while its button is enabled. A choice is stored and checked.
// The first-generation look-ups (requester, account, cost object) upper-case the word the user
// types, and the names and descriptions they search are stored in capitals: a word typed in
// small letters finds its row through the library's own dialog.
TEST_P(DetalheContaTest, TheFirstLookUpsFindAWordTypedInSmallLetters) {
    ComponentPtr<TF_PesquisaGlobal> dialogo(Create<TF_PesquisaGlobal>(nullptr));
    struct Restaura {
        TF_PesquisaGlobal* anterior;
        ~Restaura() { F_PesquisaGlobal = anterior; }
    } restaura{F_PesquisaGlobal};
    F_PesquisaGlobal = dialogo.get();
    struct Busca {
        TDBEdit* edit;
        const char* palavra;
        const char* campo;
        double codigo;
        TLabel* label;
        const char* descricao;
    };
    const auto busca = [&](const Busca& c) {
        SCOPED_TRACE(c.campo);
        int achados = -1;
        ModalHook hook(Passos{[&](TCustomForm&) {
                           Digita(dialogo->Word_Search, c.palavra);
                           ui::testing::Click(*dialogo->B_Pesquisa);
                           achados = dialogo->Query->RecordCount();
                           ui::testing::Click(*dialogo->B_OK);
                       }},
                       dialogo.get());
        c.edit->SetFocus();
        SendKey(VK_F3);
        ShowAndActivate(D()); // the screen is active again once the look-up closed
        EXPECT_TRUE(hook.Ran());
        EXPECT_EQ(achados, 1);
        EXPECT_EQ(Q().FieldByName(c.campo).AsFloat(), c.codigo);
        EXPECT_EQ(c.label->Caption(), c.descricao);
    };
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        DigitaDireta(d, "1010");
        busca({d.DBEdit14, "individual", "CODIGO_EMPENHO", 310103, d.Label18,
               "EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL"});
        busca({d.DBEdit12, "lamina", "CODIGO_OBJETO_CUSTO_ORCAMENTO", 1003, d.Label17,
               "PRODUÇÃO - LAMINAÇÃO"});
        SendKey(VK_ESCAPE);
    }});
    Scripted().ExpectBox(mrNo);
    Altera(
        2301, {[&](TCustomForm&) {
            busca({D().DBEdit11, "costa", "CODIGO_FUNCIONARIO", 103, D().Label21, "LUCIANA COSTA"});
            SendKey(VK_ESCAPE);
        }});
}

TEST_P(DetalheContaTest, TheAccountAndCostObjectSearches) {
    std::vector<TPesquisaGeracao1> pedidos;
    Variant resposta;
    const auto abre = [&](Detalhe& d) {
        return Seam<Variant(const TPesquisaGeracao1&)>::Override(d.PesquisaGlobal,
                                                                 [&](const TPesquisaGeracao1& p) {
                                                                     pedidos.push_back(p);
                                                                     return resposta;
                                                                 });
    };
    const auto codigos = [](const TPesquisaGeracao1& p, const std::string& coluna) {
        return Listados(p.Query, p.Params, coluna);
    };
    for (const int unificado : {0, 1}) {
        Abre(TestDatabaseOptions::Demo(GetParam()));
        Configura("PLANO_CONTAS_UNIFICADO", unificado);
        Mostra();
        pedidos.clear();
        const auto pesquisa = abre(D());
        Scripted().ExpectBox(mrNo);
        Novo({[&](TCustomForm&) {
            Detalhe& d = D();
            DigitaDireta(d, "1010");
            resposta = 310103.0;
            d.DBEdit14->SetFocus();
            SendKey(VK_F3);
            EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO").AsFloat(), 310103);
            EXPECT_EQ(d.Label18->Caption(), "EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL");
            resposta = 1003.0;
            d.DBEdit12->SetFocus();
            SendKey(VK_F3);
            EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO_ORCAMENTO").AsFloat(), 1003);
            EXPECT_EQ(d.Label17->Caption(), "PRODUÇÃO - LAMINAÇÃO");
            EXPECT_EQ(FocusedControl(), d.DBEdit12);
            SendKey(VK_ESCAPE);
        }});
        ASSERT_EQ(pedidos.size(), 2u) << unificado;
        EXPECT_EQ(pedidos[0].ResultField, 2);
        EXPECT_TRUE(pedidos[0].WordSearch);
        const std::set<double> contas = codigos(pedidos[0], "Código");
        if (unificado == 1) {
            EXPECT_EQ(contas, (std::set<double>{310101, 310103})) << "the group's accounts";
        } else {
            for (const double incluida : {310101.0, 310201.0, 320101.0})
                EXPECT_TRUE(contas.count(incluida)) << incluida;
            for (const double excluida : {310198.0 /*not financial*/, 310199.0 /*inactive*/})
                EXPECT_FALSE(contas.count(excluida)) << excluida;
        }
        EXPECT_EQ(pedidos[1].ResultField, 2);
        EXPECT_TRUE(pedidos[1].WordSearch);
        EXPECT_EQ(codigos(pedidos[1], "Objeto de Custo"),
                  (std::set<double>{1001, 1002, 1003, 1006}))
            << "the user's active cost objects; the account allows them all";
    }

    // Without a material the accounts cannot be searched. An account that allows some of the
    // user's cost objects narrows their list; one that fixes its cost object leaves F3 without a
    // search.
    pedidos.clear();
    const auto pesquisa = abre(D());
    resposta = Variant::Null();
    Scripted().ExpectBox(mrOk);
    Scripted().ExpectBox(mrNo);
    const std::size_t antes = Scripted().Boxes().size();
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        d.AdrockDBRadioGroup1->SetFocus();
        SendKey(VK_RIGHT);
        d.DBEdit14->SetFocus();
        SendKey(VK_F3);
        ASSERT_EQ(Scripted().Boxes().size(), antes + 1);
        EXPECT_EQ(Scripted().Boxes().back().Text, "Informe o material antes de pesquisar a conta.");
        EXPECT_TRUE(pedidos.empty());
        Digita(d.DBEdit2, "1001");
        SendKey(VK_TAB);
        Digita(d.DBEdit14, "310201");
        d.DBEdit12->SetFocus();
        SendKey(VK_F3);
        Digita(d.DBEdit14, "310104");
        d.DBEdit12->SetFocus();
        SendKey(VK_F3);
        SendKey(VK_ESCAPE);
    }});
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(codigos(pedidos[0], "Objeto de Custo"), (std::set<double>{1001, 1002, 1003}));
}

// Only an employee marked for it may change the account of an existing requisition.
TEST_P(DetalheContaTest, ChangingTheAccountOfAnExistingRequisitionNeedsThePermission) {
    for (const char* usuario : {"MSILVA", "RALMEIDA"}) {
        TestDatabaseOptions options = TestDatabaseOptions::Demo(GetParam());
        options.userName = usuario;
        Abre(options);
        Mostra();
        const bool pode = std::string(usuario) == "MSILVA";
        Altera(2303, {[&](TCustomForm&) {
                   Detalhe& d = D();
                   for (TControl* c : std::initializer_list<TControl*>{d.Label15, d.Label18,
                                                                       d.DBEdit14, d.SpeedButton5})
                       EXPECT_EQ(c->Enabled(), pode) << usuario << " " << c->Name();
                   EXPECT_TRUE(d.DBEdit2->Enabled()) << "the rest stays editable";
                   SendKey(VK_ESCAPE);
               }});
    }
}

// The picture of the README: a direct-application requisition with its account and cost object.
TEST_P(DetalheContaTest, PictureOfTheAccountAndCostObject) {
    if (GetParam() != korvu::testing::Engine::Sqlite)
        GTEST_SKIP() << "the picture is taken once, on the embedded demo";
    Mostra();
    Scripted().ExpectBox(mrNo);
    Novo({[&](TCustomForm&) {
        Detalhe& d = D();
        Digita(d.DBEdit13, "1");
        DigitaDireta(d, "1012");
        Digita(d.DBEdit3, "4");
        DigitaData(d.AdrockDBDateTimeEdit2, Today() + 15);
        Digita(d.DBEdit5, "Marluvas");
        Digita(d.DBEdit14, "310103");
        Digita(d.DBEdit12, "1006");
        SendKey(VK_TAB);
        EXPECT_EQ(d.Label18->Caption(), "EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL");
        EXPECT_EQ(d.Label17->Caption(), "SEGURANÇA DO TRABALHO");
        EXPECT_TRUE(Scripted().Boxes().empty());
        d.DBEdit3->SetFocus();
        ui::testing::SavePng(d, "detail-account");
        SendKey(VK_ESCAPE);
    }});
}

INSTANTIATE_TEST_SUITE_P(, DetalheContaTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu::testing
