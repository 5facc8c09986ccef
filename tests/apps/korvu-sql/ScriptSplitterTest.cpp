// Scripts are cut where SQL scripts end their statements, and nowhere else.

#include "apps/korvu-sql/ScriptSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvu::sqltool {
namespace {

struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> statements;
};

const Case kCases[] = {
    {"semicolons end plain statements",
     "select 1 from dual; select 2 from dual;",
     {"select 1 from dual", "select 2 from dual"}},
    {"the last statement needs no semicolon",
     "select 1 from dual;\nselect 2 from dual",
     {"select 1 from dual", "select 2 from dual"}},
    {"semicolons in literals and comments cut nothing",
     "select 'a;b' \"x;y\" from dual /* ; */; -- c;d\nselect 2 from dual",
     {"select 'a;b' \"x;y\" from dual /* ; */", "select 2 from dual"}},
    {"a block keeps its inner semicolons and its END;",
     "BEGIN KORVU.SET_NLS_PARAMETERS; KORVU.PKG_KORVU.SET_EMPRESA(1); END;\nselect 1 from dual;",
     {"BEGIN KORVU.SET_NLS_PARAMETERS; KORVU.PKG_KORVU.SET_EMPRESA(1); END;",
      "select 1 from dual"}},
    {"a declared block ends at the END of its BEGIN",
     "DECLARE x NUMBER; BEGIN x := 1; END;\nselect 1 from dual",
     {"DECLARE x NUMBER; BEGIN x := 1; END;", "select 1 from dual"}},
    {"END IF, END LOOP and CASE ... END stay inside the block",
     "begin if a then b; end if; loop c; end loop; x := case when d then 1 end; end;\n"
     "select 1 from dual",
     {"begin if a then b; end if; loop c; end loop; x := case when d then 1 end; end;",
      "select 1 from dual"}},
    {"a slash alone on its line ends a statement",
     "select 1 from dual\n/\nBEGIN KORVU.SET_NLS_PARAMETERS; END;\n  /  \nselect 4 / 2 from dual",
     {"select 1 from dual", "BEGIN KORVU.SET_NLS_PARAMETERS; END;", "select 4 / 2 from dual"}},
    {"comments in front are left off, tags after the first word kept",
     "-- lista\n/* aberta */ SELECT /*PRG# 2073*/ 1 FROM DUAL;",
     {"SELECT /*PRG# 2073*/ 1 FROM DUAL"}},
    {"blank space and comments alone hold no statement", "  \n-- só comentário\n;\n/\n", {}},
};

TEST(ScriptSplitter, CutsWhereScriptsEndStatements) {
    for (const Case& c : kCases)
        EXPECT_EQ(SplitStatements(c.script), c.statements) << c.name;
}

// What a prompt reads a line at a time: the statements ended so far, and the rest that waits
// for its end.
TEST(ScriptSplitter, TellsTheEndedStatementsFromTheRestStillOpen) {
    const struct {
        const char* typed;
        std::vector<std::string> ended;
        std::string rest;
    } cases[] = {
        {"select 1\n  from dual", {}, "select 1\n  from dual"},
        {"select 1 from dual;", {"select 1 from dual"}, ""},
        {"select 1 from dual; select 2", {"select 1 from dual"}, " select 2"},
        {"select 1 from dual\n/", {"select 1 from dual"}, ""},
        {"begin x := 1;\n", {}, "begin x := 1;\n"},
        {"begin x := 1;\nend;", {"begin x := 1;\nend;"}, ""},
        {"select ';' from dual -- ;", {}, "select ';' from dual -- ;"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const EndedStatements split = SplitEndedStatements(c.typed);
        EXPECT_EQ(split.statements, c.ended) << c.typed;
        EXPECT_EQ(split.rest, c.rest) << c.typed;
    }
}

TEST(ScriptSplitter, AnUnclosedLiteralIsReported) {
    EXPECT_ANY_THROW(SplitStatements("select 'sem fim from dual;"));
}

} // namespace
} // namespace korvu::sqltool
