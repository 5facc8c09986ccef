// The error dialog as the application's exception handler, on the demo database: the server's
// wording of every message, the dialog's keys and the clipboard text, and the accounting check's
// rejection, which shows the recorded inconsistencies instead.

#include "errors/U_Erro.h"
#include "host/DatabaseRoutines.h"

#include "platform/core/Files.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "reports/U_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/DatabaseFixture.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;
using ui::testing::Click;
using ui::testing::ModalHook;
using ui::testing::SendKey;
using ui::testing::ShowAndActivate;

/// A screen whose button runs what the test gives it, as any screen's handler does.
class TF_Tela : public TForm {
public:
    explicit TF_Tela(TComponent* Owner) : TForm(Owner) {
        SetClientWidth(200);
        SetClientHeight(80);
        Botao = NewControl<TButton>(this, "Botao", this);
        Botao->SetBounds(10, 10, 100, 25);
        Botao->OnClick = [this](TObject*) { Acao(); };
    }
    TButton* Botao = nullptr;
    std::function<void()> Acao;
};

// Material 1080 (direct application) charged to the blocked account 310299.
constexpr const char* kRequisicaoContaBloqueada =
    "INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO,"
    " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA,"
    " DATA, TIPO, CODIGO_EMPENHO) VALUES (2025, 9001, 1, 1, 1080, 2, 'GL', SYSDATE, 2, 310299)";

class ErrorDialogTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo());
        database->Exec("SELECT korvu__pkg_korvu__set_empresa(1)");
        // As the library's start-up and DBSync do.
        Application().CreateForm(F_Erro);
        Application().OnException = Bind(F_Erro, &TF_Erro::Translate);
        tela = MakeComponent<TF_Tela>();
        ShowAndActivate(*tela);
        trace.Clear();
    }
    void TearDown() override {
        tela.reset();
        Application().OnException = nullptr;
        FreeAndNil(F_Erro);
        database.reset();
        UiTest::TearDown();
    }
    /// Clicks the screen's button, which runs `acao` (the screen is active again, as the
    /// user's click makes it).
    void Clica(std::function<void()> acao) {
        tela->Acao = std::move(acao);
        ShowAndActivate(*tela);
        Click(*tela->Botao);
    }
    void Executa(const std::string& sql) {
        db::TQuery query;
        query.SetDatabaseName("Data_Base");
        query.SQL().SetText(sql);
        query.ExecSQL();
    }
    /// The statements sent that contain `part`.
    std::vector<db::TraceEntry> Enviadas(const std::string& part) const {
        std::vector<db::TraceEntry> found;
        for (const db::TraceEntry& entry : trace.Entries())
            if (entry.statement.find(part) != std::string::npos)
                found.push_back(entry);
        return found;
    }
    int Inconsistencias() {
        return static_cast<int>(StrToInt(
            database->Scalar("SELECT count(*) FROM korvu_fis__inconsistencia_contabilizacao")));
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Tela> tela;
    db::ScopedMemoryTrace trace;
};

TEST_F(ErrorDialogTest, EveryMessageIsWordedByTheServerOnceAndShown) {
    struct Caso {
        std::string nome;
        std::function<void()> falha;
        std::string inicioDoTexto;
    };
    const Caso casos[] = {
        {"marker in lower case", [] { throw Exception("Falha ctb_online na conta 310299"); },
         "Falha ctb_online na conta 310299"},
        {"unique key",
         [this] {
             Executa("INSERT INTO korvu_mat.solicitacao_compra SELECT * FROM"
                     " korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 2301");
         },
         "Registro duplicado: já existe em"},
        {"conversion", [] { StrToInt("12a"); }, "'12a' não é um número inteiro válido"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        trace.Clear();
        std::string memo;
        ModalHook hook([&](TCustomForm& form) {
            EXPECT_EQ(&form, F_Erro);
            memo = F_Erro->Memo1->Text();
            SendKey(VK_RETURN);
        });
        Clica(caso.falha);
        EXPECT_TRUE(hook.Ran());
        const std::vector<db::TraceEntry> chamadas = Enviadas("pkg_erro.mensagem_erro");
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(chamadas[0].statement, kSqlMensagemErro);
        ASSERT_EQ(chamadas[0].parameters.size(), 1u);
        EXPECT_EQ(chamadas[0].parameters[0].value,
                  db::TraceValueText(Variant(F_Erro->sMensagemTecnica)))
            << "the whole message, as text";
        EXPECT_EQ(memo.rfind(caso.inicioDoTexto, 0), 0u) << memo;
        EXPECT_NE(F_Erro->sMensagemTecnica.find(caso.nome == "unique key" ? "ORA-00001"
                                                                          : caso.inicioDoTexto),
                  std::string::npos)
            << "the technical message is the exception's own: " << F_Erro->sMensagemTecnica;
        EXPECT_TRUE(Enviadas("INCONSISTENCIA").empty());
        EXPECT_FALSE(F_Erro->Visible());
    }
}

TEST_F(ErrorDialogTest, TheButtonClosesTheDialogAndTheMenuCopiesTheTechnicalInformation) {
    ModalHook hook([&](TCustomForm&) {
        EXPECT_EQ(F_Erro->Memo1->Lines().Count(), 2);
        F_Erro->Copiarinformaestcnicas1->Click();
        Click(*F_Erro->SpeedButton1);
    });
    Clica([] { throw Exception("Primeira linha\nSegunda linha"); });
    EXPECT_TRUE(hook.Ran());
    EXPECT_EQ(F_Erro->ModalResult(), mrOk);
    EXPECT_EQ(Scripted().ClipboardText(), "****** Mensagem Exibida ******\r\n"
                                          "Primeira linha\r\n"
                                          "Segunda linha\r\n"
                                          "\r\n"
                                          "\r\n"
                                          "****** Mensagem Técnica ******\r\n"
                                          "Primeira linha\nSegunda linha\r\n");
}

// Failures worded in English by the data-access layer and by the system: the dialog shows the
// database's Portuguese and the copied technical information keeps the original.
TEST_F(ErrorDialogTest, EnglishFailuresAreShownInPortugueseAndCopiedAsTheyCame) {
    db::TQuery lista;
    lista.SetName("Q_Lista");
    lista.SetDatabaseName("Data_Base");
    lista.SetCachedUpdates(true);
    lista.SQL().SetText("SELECT NUMERO_SOLICITACAO, MARCA FROM korvu_mat.solicitacao_compra "
                        "WHERE NUMERO_SOLICITACAO = 2301");
    db::TUpdateSQL atualiza;
    atualiza.ModifySQL().SetText("UPDATE korvu_mat.solicitacao_compra SET MARCA = :MARCA "
                                 "WHERE NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO");
    lista.SetUpdateObject(&atualiza);
    const std::string pasta = ::testing::TempDir() + "anexos-erro-" + std::to_string(::getpid());
    std::filesystem::create_directories(pasta + "/x");

    const struct {
        const char* nome;
        std::function<void()> falha;
        std::string exibida;
        std::string tecnica;
    } casos[] = {
        {"a row another workstation deleted meanwhile",
         [&] {
             lista.Open();
             lista.Edit();
             lista.FieldByName("MARCA").SetAsString("Outra");
             lista.Post();
             Executa("DELETE FROM korvu_mat.solicitacao_compra_anexos "
                     "WHERE NUMERO_SOLICITACAO = 2301");
             Executa("DELETE FROM korvu_mat.solicitacao_compra WHERE NUMERO_SOLICITACAO = 2301");
             lista.ApplyUpdates();
         },
         "O registro não foi gravado: ele não existe mais no banco de dados (outro usuário o "
         "excluiu enquanto era editado). Atualize a lista (F9).",
         "Update failed: the modify statement changed no record"},
        {"a folder where an attachment's copy goes",
         [&] {
             WriteFileInPrivateFolder(pasta, "x", Bytes{1, 2, 3});
         },
         "Não foi possível substituir o arquivo " + pasta +
             "/x: já existe uma pasta com esse nome.",
         "Não foi possível substituir o arquivo " + pasta + "/x: Is a directory"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        std::string memo;
        ModalHook hook([&](TCustomForm&) {
            memo = F_Erro->Memo1->Text();
            F_Erro->Copiarinformaestcnicas1->Click();
            SendKey(VK_RETURN);
        });
        Clica(caso.falha);
        ASSERT_TRUE(hook.Ran());
        EXPECT_EQ(memo, caso.exibida);
        const std::string copiado = Scripted().ClipboardText();
        EXPECT_NE(copiado.find("****** Mensagem Técnica ******\r\n" + caso.tecnica),
                  std::string::npos)
            << copiado;
    }
    std::filesystem::remove_all(pasta);
}

TEST(InformacoesTecnicas, HeadersMessageLinesTwoEmptyLinesAndTheTechnicalMessage) {
    EXPECT_EQ(InformacoesTecnicas({"L1", "L2"}, "T"),
              "****** Mensagem Exibida ******\r\nL1\r\nL2\r\n\r\n\r\n"
              "****** Mensagem Técnica ******\r\nT\r\n");
}

TEST_F(ErrorDialogTest, ABlockedAccountShowsTheRecordedInconsistencyAndClearsIt) {
    int linhas = -1;
    std::string rodape;
    ModalHook hook([&](TCustomForm& form) {
        auto& inconsistencias = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        linhas = inconsistencias.Q_Inconsistencia->RecordCount();
        rodape = inconsistencias.cxGrid1DBTableView1->FooterText(0);
        EXPECT_EQ(Inconsistencias(), 1) << "recorded while the screen is shown";
        SendKey(VK_ESCAPE);
    });
    Clica([this] { Executa(kRequisicaoContaBloqueada); });
    EXPECT_TRUE(hook.Ran());
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(rodape, "Total:1");
    EXPECT_FALSE(F_Erro->Visible()) << "the error dialog is not shown";
    EXPECT_TRUE(F_Erro->sMensagemTecnica.empty()) << "nor is the message kept";
    EXPECT_TRUE(Enviadas("pkg_erro").empty());

    std::vector<std::string> ordem;
    for (const db::TraceEntry& entry : trace.Entries())
        if (entry.statement.find("INCONSISTENCIA") != std::string::npos ||
            entry.statement.find("inconsistencia") != std::string::npos)
            ordem.push_back(entry.statement);
    ASSERT_EQ(ordem.size(), 4u);
    EXPECT_EQ(ordem[0], kBlocoGravaInconsistencia);
    EXPECT_EQ(ordem[1], kSqlInconsistencia) << "opened when the screen is created";
    EXPECT_EQ(ordem[2], kSqlInconsistencia) << "and again before it is shown";
    EXPECT_EQ(ordem[3], kBlocoZeraInconsistencia);
    EXPECT_EQ(Inconsistencias(), 0);
    ui::testing::ProcessDeferredDeletes();
    EXPECT_EQ(Application().FindComponent("F_ProcessarContabilizacaoInconsistencia"), nullptr)
        << "released";
}

TEST_F(ErrorDialogTest, WithNothingRecordedNothingIsShownAndTheTableIsStillCleared) {
    Clica([] { throw Exception("ORA-20001: CTB_ONLINE: rejeitado"); });
    EXPECT_FALSE(F_Erro->Visible());
    EXPECT_TRUE(Scripted().Boxes().empty());
    EXPECT_EQ(Enviadas(kBlocoGravaInconsistencia).size(), 1u);
    EXPECT_EQ(Enviadas(kBlocoZeraInconsistencia).size(), 1u);
    EXPECT_EQ(Inconsistencias(), 0);
}

TEST_F(ErrorDialogTest, AFailingRecordingBlockLeavesTheHandlerWithoutScreenOrCleanUp) {
    database->Exec("DROP TABLE korvu_fis__inconsistencia_contabilizacao");
    Scripted().ExpectBox(mrOk);
    Clica([this] { Executa(kRequisicaoContaBloqueada); });
    ASSERT_EQ(Scripted().Boxes().size(), 1u) << "the toolkit's own box tells the failure";
    EXPECT_EQ(Scripted().Boxes()[0].Type, mtError);
    EXPECT_TRUE(Enviadas(kBlocoZeraInconsistencia).empty());
    EXPECT_TRUE(Enviadas("from korvu_fis.inconsistencia_contabilizacao i").empty());
}

// A message longer than the memo is shown whole, its end reached with the memo's scroll bar.
TEST_F(ErrorDialogTest, ALongMessageScrollsToItsLastLine) {
    std::string mensagem;
    for (int i = 1; i <= 30; ++i)
        mensagem += "Linha " + std::to_string(i) + " da mensagem\n";
    mensagem += "Última linha";
    ModalHook hook([&](TCustomForm&) {
        auto* area = dynamic_cast<QAbstractScrollArea*>(F_Erro->Memo1->Widget());
        ASSERT_NE(area, nullptr);
        QScrollBar* barra = area->verticalScrollBar();
        EXPECT_TRUE(barra->isVisible());
        EXPECT_GT(barra->maximum(), 0) << "the text is longer than the memo";
        EXPECT_EQ(F_Erro->Memo1->Lines().Count(), 31) << "none of it is cut";
        SendKey(VK_RETURN);
    });
    Clica([&] { throw Exception(mensagem); });
    EXPECT_TRUE(hook.Ran());
}

TEST_F(ErrorDialogTest, TheDialogLooksAsDesigned) {
    ModalHook hook([&](TCustomForm&) {
        EXPECT_EQ(F_Erro->BorderStyle(), bsNone);
        EXPECT_EQ(F_Erro->ClientWidth(), 479);
        EXPECT_EQ(F_Erro->ClientHeight(), 208);
        EXPECT_TRUE(F_Erro->Memo1->ReadOnly());
        ui::testing::SavePng(*F_Erro, "error_dialog");
        SendKey(VK_RETURN);
    });
    Clica([this] {
        Executa("INSERT INTO korvu_mat.solicitacao_compra (ANO_SOLICITACAO, NUMERO_SOLICITACAO)"
                " VALUES (2025, NULL)");
    });
    EXPECT_TRUE(hook.Ran());
}

} // namespace
} // namespace korvu
