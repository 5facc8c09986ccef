// The tool's own commands are told from SQL by their first words, and read as typed.

#include "apps/korvu-sql/ToolCommands.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace korvu::sqltool {
namespace {

using Kind = ToolCommand::Kind;

// A command must be recognised in upper, lower or mixed case, with blanks around it and with one
// or more closing semicolons.
TEST(ToolCommands, AreReadFromTheirFirstWords) {
    // The argument is not handled alike for the three kinds: DESCRIBE keeps the case of the name,
    // SET NULL drops the quotes around its text and may have none at all, and SET HEADING gives ON
    // or OFF in capitals however typed.
    const struct {
        const char* text;
        Kind kind;
        std::string argument;
    } cases[] = {
        {"DESCRIBE korvu_mat.grupo", Kind::Describe, "korvu_mat.grupo"},
        {"  desc  KORVU_MAT.GRUPO ;", Kind::Describe, "KORVU_MAT.GRUPO"},
        {"Desc grupo;;", Kind::Describe, "grupo"},
        {"set null (nulo)", Kind::SetNull, "(nulo)"},
        {"SET NULL '-'", Kind::SetNull, "-"},
        {"SET NULL \"sem valor\";", Kind::SetNull, "sem valor"},
        {"SET NULL", Kind::SetNull, ""},
        {"set heading off", Kind::SetHeading, "OFF"},
        {"SET HEADING On;", Kind::SetHeading, "ON"},
        {"exit", Kind::Exit, ""},
        {"QUIT;", Kind::Exit, ""},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsToolCommand(c.text)) << c.text;
        const std::optional<ToolCommand> command = ReadToolCommand(c.text);
        // ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(command) << c.text;
        EXPECT_EQ(command->kind, c.kind) << c.text;
        EXPECT_EQ(command->argument, c.argument) << c.text;
    }
}

TEST(ToolCommands, LeaveSqlToTheDatabase) {
    // Near misses: "describer" only begins like a command, and SET ROLE and SET TRANSACTION share
    // just the first word with SET NULL. Both functions must decline these quietly, without
    // throwing.
    for (const char* sql : {"select * from korvu_mat.grupo", "SET ROLE KORVU_USER IDENTIFIED BY x",
                            "SET TRANSACTION READ ONLY", "describer", "update t set null_x = 1",
                            "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(1); END;", ""}) {
        EXPECT_FALSE(IsToolCommand(sql)) << sql;
        EXPECT_FALSE(ReadToolCommand(sql)) << sql;
    }
}

TEST(ToolCommands, WrittenWronglyAreRefusedWithWhatTheyTake) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"DESCRIBE", "DESCRIBE needs the name of a table or view: DESCRIBE SCHEMA.NAME"},
        {"desc ;", "DESCRIBE needs the name of a table or view: DESCRIBE SCHEMA.NAME"},
        {"SET HEADING", "SET HEADING takes ON or OFF"},
        {"SET HEADING yes", "SET HEADING takes ON or OFF"},
    };
    for (const auto& c : cases) {
        // Only EDatabaseError is caught. Another exception type leaves the loop and fails the
        // test, and a command that is accepted reaches ADD_FAILURE.
        try {
            ReadToolCommand(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const EDatabaseError& error) {
            // The short form gets the same message as the long one: "desc ;" is answered with the
            // DESCRIBE text.
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

} // namespace
} // namespace korvu::sqltool
