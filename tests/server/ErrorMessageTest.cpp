// KORVU.PKG_ERRO.MENSAGEM_ERRO: the engine's messages from real violations on the schema,
// and the Portuguese text a user reads for each.

#include "ServerFixture.h"

#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

using namespace korvu::server::testing;

namespace {

std::optional<std::string> Translate(sqlite3* db, const std::string& message) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT korvu__pkg_erro__mensagem_erro(?1)", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, message.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> result;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
}

} // namespace

TEST(MensagemErro, ConstraintViolationsReadAsPortuguese) {
    auto db = OpenSchema("TESTE");
    Exec(db.get(), kBaseRows);
    Exec(db.get(), InsertRequisition(1, 1, 10, 5, 45000));
    struct Case {
        std::string statement;
        std::string expected;
    } cases[] = {
        {InsertRequisition(1, 1, 10, 5, 45000),
         "Registro duplicado: já existe em KORVU_MAT.SOLICITACAO_COMPRA um registro com os mesmos "
         "valores de ANO_SOLICITACAO, NUMERO_SOLICITACAO."},
        {"INSERT INTO korvu_fis__empresa (CODIGO_EMPRESA) VALUES (9)",
         "Campo obrigatório não preenchido: RAZAO_SOCIAL (KORVU_FIS.EMPRESA)."},
        {InsertRequisition(2, 1, 10, 5, 45000, "MARCA", "'" + std::string(61, 'x') + "'"),
         "Valor grande demais para o campo MARCA (KORVU_MAT.SOLICITACAO_COMPRA): o máximo é de 60 "
         "caracteres."},
        {"UPDATE DUAL SET DUMMY = 'XY'",
         "Valor grande demais para o campo DUMMY (DUAL): o máximo é de 1 caractere."},
        {InsertRequisition(3, 1, 99, 5, 45000),
         "Operação não permitida: o registro faz referência a um cadastro que não existe, ou "
         "existem outros registros que dependem dele."},
        {"DELETE FROM korvu_fis__empresa WHERE CODIGO_EMPRESA = 1",
         "Operação não permitida: o registro faz referência a um cadastro que não existe, ou "
         "existem outros registros que dependem dele."},
        {InsertRequisition(4, 1, 10, 0, 45000),
         "Valor não permitido: a regra CK_SOLICITACAO_COMPRA_QUANTIDADE de "
         "KORVU_MAT.SOLICITACAO_COMPRA não foi atendida."},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(db.get(), c.statement);
        ASSERT_NE(message, "") << c.statement;
        EXPECT_EQ(Translate(db.get(), message), c.expected) << message;
        // The message is found inside a longer text, as the engine reports it.
        EXPECT_EQ(Translate(db.get(), "Erro ao gravar:\n" + message + "\nSQL: " + c.statement),
                  c.expected);
    }
}

TEST(MensagemErro, LockedDatabase) {
    const auto path = std::filesystem::temp_directory_path() / "korvu_server_locked.db";
    std::filesystem::remove(path);
    auto writer = OpenFile(path.string());
    korvu::server::CreateSchema(writer.get());
    auto other = OpenFile(path.string());
    Exec(writer.get(), "BEGIN IMMEDIATE; UPDATE DUAL SET DUMMY = 'X'");
    const std::string message = ErrorOf(other.get(), "UPDATE DUAL SET DUMMY = 'X'");
    EXPECT_EQ(message, "database is locked");
    EXPECT_EQ(Translate(other.get(), message),
              "O banco de dados está ocupado com a operação de outro usuário. Aguarde alguns "
              "instantes e tente novamente.");
    Exec(writer.get(), "ROLLBACK");
    other.reset();
    writer.reset();
    std::filesystem::remove(path);
}

TEST(MensagemErro, OtherMessagesPassUnchanged) {
    auto db = OpenSchema();
    for (const std::string message :
         {"'abc' is not a valid integer value", "no such table: korvu_mat__nada",
          "Sequence KORVU_MAT.X não existe!", "CTB_ONLINE: Contabilização online rejeitada."})
        EXPECT_EQ(Translate(db.get(), message), message);
    EXPECT_TRUE(IsNull(db.get(), "SELECT korvu__pkg_erro__mensagem_erro(NULL)"));
}
