// Two workstations on one database file, as a small office first runs the system: two
// korvu-sql processes at once take sequence numbers, alone and inside INSERTs. Nobody gets
// "database is locked", no number is handed out twice, and the sequence ends at the last one.

#include "platform/core/Strings.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using korvu::testing::ProgramResult;
using korvu::testing::RunProgram;
using korvu::testing::StartProgram;

class ConcurrencyTest : public ::testing::Test {
protected:
    ConcurrencyTest() {
        // In memory when the machine offers it: what is measured is the locking, not the disk.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "korvu-concurrency-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        database_ = (folder_ / "demo.db").string();
        const ProgramResult init = RunProgram(KORVU_SQL_BINARY, {"--init", "--db", database_});
        EXPECT_EQ(init.exitCode, 0) << init.err;
    }
    ~ConcurrencyTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// Runs `script` in two korvu-sql processes started at once; both must succeed.
    std::vector<ProgramResult> RunTwice(const std::string& script) {
        std::vector<korvu::testing::StartedProgram> started;
        for (int i = 0; i < 2; ++i)
            started.push_back(
                StartProgram(KORVU_SQL_BINARY, {"--db", database_, "-f", "-"}, {}, script));
        std::vector<ProgramResult> results;
        for (auto& program : started) {
            results.push_back(program.Wait(120));
            EXPECT_EQ(results.back().exitCode, 0) << results.back().err;
        }
        return results;
    }

    /// The value of a one-row, one-column query.
    std::string Scalar(const std::string& sql) {
        const ProgramResult result = RunProgram(KORVU_SQL_BINARY, {"--db", database_, "-e", sql});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const auto lines = korvu::Split(result.out, '\n');
        return lines.size() > 1 ? lines[1] : "";
    }

    fs::path folder_;
    std::string database_;
};

/// The numbers in korvu-sql's output: every line that is not a header or empty.
std::vector<long long> Numbers(const std::string& output, const std::string& header) {
    std::vector<long long> numbers;
    for (const std::string& line : korvu::Split(output, '\n'))
        if (!line.empty() && line != header)
            numbers.push_back(std::stoll(line));
    return numbers;
}

std::string Repeat(const std::string& statement, int times) {
    std::string script;
    for (int i = 0; i < times; ++i)
        script += statement + ";\n";
    return script;
}

TEST_F(ConcurrencyTest, TwoProcessesTakingSequenceNumbersNeverFailNorShareANumber) {
    const std::string script =
        Repeat("SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL N FROM DUAL", 500);
    std::set<long long> taken;
    long long highest = 0;
    for (int run = 0; run < 10; ++run) {
        for (const ProgramResult& result : RunTwice(script)) {
            const std::vector<long long> numbers = Numbers(result.out, "N");
            EXPECT_EQ(numbers.size(), 500u);
            for (long long number : numbers) {
                EXPECT_TRUE(taken.insert(number).second) << number << " was handed out twice";
                highest = std::max(highest, number);
            }
        }
        if (HasFailure())
            break;
    }
    EXPECT_EQ(taken.size(), 10000u);
    EXPECT_EQ(Scalar("SELECT LAST_NUMBER FROM KORVU_SEQUENCE "
                     "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA'"),
              std::to_string(highest));
}

TEST_F(ConcurrencyTest, TwoProcessesInsertingWithSequenceNumbersNeverFailNorShareANumber) {
    const std::string before = Scalar("SELECT COUNT(*) FROM korvu_mat.solicitacao_compra_anexos");
    const std::string script =
        Repeat("INSERT INTO korvu_mat.solicitacao_compra_anexos (ID_SOLICITACAO_COMPRA_ANEXOS, "
               "ANO_SOLICITACAO, NUMERO_SOLICITACAO, NOME_ARQUIVO) "
               "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS.NEXTVAL, ANO_SOLICITACAO, "
               "NUMERO_SOLICITACAO, 'orcamento.pdf' FROM korvu_mat.solicitacao_compra "
               "WHERE NUMERO_SOLICITACAO = 2301",
               200);
    RunTwice(script);
    EXPECT_EQ(Scalar("SELECT COUNT(*) - " + before + " FROM korvu_mat.solicitacao_compra_anexos"),
              "400");
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT ID_SOLICITACAO_COMPRA_ANEXOS) - COUNT(*) "
                     "FROM korvu_mat.solicitacao_compra_anexos"),
              "0");
    EXPECT_EQ(Scalar("SELECT MAX(ID_SOLICITACAO_COMPRA_ANEXOS) FROM "
                     "korvu_mat.solicitacao_compra_anexos"),
              Scalar("SELECT LAST_NUMBER FROM KORVU_SEQUENCE "
                     "WHERE SEQUENCE_NAME = 'KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS'"));
}

} // namespace
