#include "platform/db/sql/Lexer.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvu::db;

namespace {

// Renders tokens as "Kind:text" lines so that a table row reads like the statement.
std::string Describe(const std::vector<Token>& tokens, bool keepTrivia) {
    static const char* names[] = {"Id", "QId", "Str", "Num", "Par", "Op", "Rem", "Block", "Ws"};
    std::string out;
    for (const Token& t : tokens) {
        if (!keepTrivia && t.kind == TokenKind::Whitespace)
            continue;
        if (!out.empty())
            out += ' ';
        out += names[static_cast<int>(t.kind)];
        out += ':';
        out += t.text;
    }
    return out;
}

struct LexCase {
    const char* sql;
    const char* tokens; // without whitespace
};

class LexerTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, CutsAsOracleReadsIt) {
    EXPECT_EQ(Describe(Tokenize(GetParam().sql), false), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, LexerTable,
    ::testing::Values(
        LexCase{"SELECT /*PRG# 2073*/ a FROM t", "Id:SELECT Block:/*PRG# 2073*/ Id:a Id:FROM Id:t"},
        LexCase{"x = 'it''s :no'", "Id:x Op:= Str:'it''s :no'"},
        LexCase{"\"Data \"\"x\"\"\" , \"Código\"", "QId:\"Data \"\"x\"\"\" Op:, QId:\"Código\""},
        LexCase{"a||b<>c!=d>=e<=f^=g", "Id:a Op:|| Id:b Op:<> Id:c Op:!= Id:d Op:>= Id:e Op:<= "
                                       "Id:f Op:^= Id:g"},
        LexCase{"b.x(+)=a.x", "Id:b Op:. Id:x Op:( Op:+ Op:) Op:= Id:a Op:. Id:x"},
        LexCase{":name,:1,:OLD_X,:\"Meu Par\"", "Par::name Op:, Par::1 Op:, Par::OLD_X Op:, "
                                                "Par::\"Meu Par\""},
        LexCase{"v := 1; -- fim :x\nEND;", "Id:v Op::= Num:1 Op:; Rem:-- fim :x Id:END Op:;"},
        LexCase{"1 2.5 .5 1e3 7E-2 3.", "Num:1 Num:2.5 Num:.5 Num:1e3 Num:7E-2 Num:3."},
        LexCase{"nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA",
                "Id:nvl Op:( Id:APLICACAO_DIRETA Op:, Num:0 Op:) Id:APLICACAO_DIRETA"},
        LexCase{"WHERE CÓDIGO = 'ção' /* é */", "Id:WHERE Id:CÓDIGO Op:= Str:'ção' Block:/* é */"},
        LexCase{"a$b#c _x", "Id:a$b#c Id:_x"}, LexCase{"a: b", "Id:a Op:: Id:b"},
        LexCase{"\xEF\xBB\xBFselect 1", "Id:select Num:1"}));

TEST(Lexer, CoversEveryByteWithOffsets) {
    const std::string sql = "SELECT 'á' \"B\" -- c\n/* d */ :p";
    const auto tokens = Tokenize(sql);
    std::string rebuilt;
    for (const Token& t : tokens) {
        EXPECT_EQ(t.offset, rebuilt.size());
        rebuilt += t.text;
    }
    EXPECT_EQ(rebuilt, sql);
    EXPECT_EQ(Describe(tokens, true),
              "Id:SELECT Ws:  Str:'á' Ws:  QId:\"B\" Ws:  Rem:-- c Ws:\n Block:/* d */ Ws:  "
              "Par::p");
}

TEST(Lexer, DecodesLiteralsNamesAndParameters) {
    const auto tokens = Tokenize("'a''b' \"x\"\"y\" :\"P q\" :Emp");
    EXPECT_EQ(StringLiteralValue(tokens[0]), "a'b");
    EXPECT_EQ(QuotedIdentifierName(tokens[2]), "x\"y");
    EXPECT_EQ(ParameterName(tokens[4]), "P q");
    EXPECT_EQ(ParameterName(tokens[6]), "Emp");
}

TEST(Lexer, UnterminatedPiecesAreRefusedWithTheStatement) {
    struct Bad {
        const char* sql;
        const char* message;
    };
    const Bad cases[] = {
        {"select 'abc from dual", "ORA-01756: quoted string not properly terminated"},
        {"select 'it''s from dual", "ORA-01756: quoted string not properly terminated"},
        {"select \"abc from dual", "ORA-01740: missing double quote in identifier"},
        {"select 1 /* open", "ORA-01742: comment not properly terminated"},
    };
    for (const Bad& bad : cases) {
        try {
            Tokenize(bad.sql);
            ADD_FAILURE() << bad.sql;
        } catch (const korvu::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), bad.message);
            EXPECT_EQ(e.Statement(), bad.sql);
        }
    }
}

} // namespace
