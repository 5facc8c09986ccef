// The sequences the screens number requisitions and attachments with, through the engine: a
// number once taken is never handed out again, not even when the transaction that took it is
// rolled back, whoever asks next.

#include "platform/db/connection/TDatabase.h"
#include "platform/db/dataset/TQuery.h"
#include "server/EmbeddedServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace korvu::server::testing {
namespace {

namespace fs = std::filesystem;

struct Sequence {
    const char* name;
    /// The statement the screen takes a number with, and the column it reads.
    const char* statement;
    const char* column;
    /// The highest number the demo data already uses.
    double highestInDemo;
};

const Sequence kSequences[] = {
    {"KORVU_MAT.SQ_SOLICITACAO_COMPRA",
     "SELECT /*PRG #1597*/ KORVU_MAT.SQ_SOLICITACAO_COMPRA.NEXTVAL \"NUMERO\" FROM DUAL", "NUMERO",
     2362},
    {"KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS",
     "SELECT KORVU_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS.NEXTVAL SEQUENCIAL FROM DUAL", "SEQUENCIAL", 3},
};

/// Two workstations on one demo database file, each with its own connection.
class SequenceTest : public ::testing::TestWithParam<Sequence> {
protected:
    SequenceTest()
        : path_((fs::temp_directory_path() /
                 ("korvu-sequencias-" + std::to_string(::getpid()) + ".db"))
                    .string()) {
        fs::remove(path_);
        CreateDemoDatabaseFile(path_);
        first_ = Connect("Data_Base", "MSILVA");
        second_ = Connect("Outra_Estacao", "LCOSTA");
    }
    ~SequenceTest() override {
        first_.reset();
        second_.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(path_ + suffix);
    }

    std::unique_ptr<db::TDatabase> Connect(const std::string& name, const std::string& user) {
        auto database = std::make_unique<db::TDatabase>();
        database->SetDatabaseName(name);
        database->Params().SetValue("SERVER NAME", path_);
        database->Params().SetValue("USER NAME", user);
        database->Open();
        return database;
    }

    /// Takes a number the way the screen does, on the database named `databaseName`.
    double Take(const std::string& databaseName) {
        db::TQuery query;
        query.SetDatabaseName(databaseName);
        query.SQL().SetText(GetParam().statement);
        query.Open();
        return query.FieldByName(GetParam().column).AsFloat();
    }

    std::string path_;
    std::unique_ptr<db::TDatabase> first_;
    std::unique_ptr<db::TDatabase> second_;
};

TEST_P(SequenceTest, NumbersStartAboveTheDemoData) {
    EXPECT_GT(Take("Data_Base"), GetParam().highestInDemo);
}

TEST_P(SequenceTest, ANumberTakenInARolledBackTransactionIsNotHandedOutAgain) {
    first_->StartTransaction();
    const double abandoned = Take("Data_Base");
    first_->Rollback();

    const double sameWorkstation = Take("Data_Base");
    EXPECT_GT(sameWorkstation, abandoned);
    // Another workstation after the rollback gets neither number either.
    const double otherWorkstation = Take("Outra_Estacao");
    EXPECT_GT(otherWorkstation, sameWorkstation);
}

TEST_P(SequenceTest, NumbersOfACommittedTransactionStayTaken) {
    first_->StartTransaction();
    const double kept = Take("Data_Base");
    first_->Commit();
    EXPECT_GT(Take("Outra_Estacao"), kept);
}

INSTANTIATE_TEST_SUITE_P(BothSequences, SequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) {
                             return std::string(info.param.name).substr(10) /* after KORVU_MAT. */;
                         });

} // namespace
} // namespace korvu::server::testing
