// KORVU.PKG_KORVU, KORVU.PERMISSAO_EMPRESA and KORVU_FIS.PKG_CONTA_CONTABIL on small fixtures.

#include "ServerFixture.h"

#include <gtest/gtest.h>

using namespace korvu::server::testing;

TEST(PkgKorvu, CompanyIsPerConnectionAndStartsEmpty) {
    auto first = OpenSchema();
    auto second = OpenSchema();
    EXPECT_TRUE(IsNull(first.get(), "SELECT korvu__pkg_korvu__get_empresa()"));
    EXPECT_TRUE(IsNull(first.get(), "SELECT korvu__pkg_korvu__set_empresa(3)"));
    EXPECT_EQ(Text(first.get(), "SELECT korvu__pkg_korvu__get_empresa()"), "3");
    EXPECT_TRUE(IsNull(second.get(), "SELECT korvu__pkg_korvu__get_empresa()"));
    // A float code, as the library binds it, and a numeric text become the integer code.
    Exec(first.get(), "SELECT korvu__pkg_korvu__set_empresa(2.0)");
    EXPECT_EQ(Text(first.get(), "SELECT typeof(korvu__pkg_korvu__get_empresa())"), "integer");
    EXPECT_EQ(Text(first.get(), "SELECT korvu__pkg_korvu__get_empresa()"), "2");
    Exec(first.get(), "SELECT korvu__pkg_korvu__set_empresa('4')");
    EXPECT_EQ(Text(first.get(), "SELECT korvu__pkg_korvu__get_empresa()"), "4");
    Exec(first.get(), "SELECT korvu__pkg_korvu__set_empresa(NULL)");
    EXPECT_TRUE(IsNull(first.get(), "SELECT korvu__pkg_korvu__get_empresa()"));
    EXPECT_NE(
        ErrorOf(first.get(), "SELECT korvu__pkg_korvu__set_empresa('abc')").find("não é um número"),
        std::string::npos);
}

TEST(PkgKorvu, NlsParametersAreAccepted) {
    auto db = OpenSchema();
    EXPECT_TRUE(IsNull(db.get(), "SELECT korvu__set_nls_parameters()"));
}

// Restrictions come from KORVU.USUARIO_RESTRICAO by user name, without regard to case;
// no row means NULL (allowed).
TEST(PkgKorvu, RestrictionsOfTheConnectedUser) {
    struct Case {
        const char* user;
        std::optional<std::string> insert, update, remove;
    } cases[] = {
        {"AUDITOR", "1", "1", "1"},
        {"auditor", "1", "1", "1"},
        {"COMPRAS", "0", "0", "1"},
        {"PARCIAL", std::nullopt, "1", std::nullopt},
        {"SEMLINHA", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto db = OpenSchema(c.user);
        Exec(db.get(), "INSERT INTO korvu__usuario_restricao VALUES ('Auditor', 1, 1, 1),"
                       " ('COMPRAS', 0, 0, 1), ('parcial', NULL, 1, NULL)");
        EXPECT_EQ(Text(db.get(), "SELECT korvu__pkg_korvu__get_no_insert()"), c.insert) << c.user;
        EXPECT_EQ(Text(db.get(), "SELECT korvu__pkg_korvu__get_no_update()"), c.update) << c.user;
        EXPECT_EQ(Text(db.get(), "SELECT korvu__pkg_korvu__get_no_delete()"), c.remove) << c.user;
    }
}

TEST(PkgKorvu, CompanyPermissionFromTheUsersGrants) {
    auto db = OpenSchema("teste");
    Exec(db.get(), kBaseRows);
    Exec(db.get(), "INSERT INTO korvu__usuario_empresa VALUES ('OUTRO', 3)");
    struct Case {
        const char* argument;
        std::optional<std::string> expected;
    } cases[] = {{"1", "1"}, {"2.0", "1"}, {"3", "0"}, {"99", "0"}, {"NULL", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(
            Text(db.get(), std::string("SELECT korvu__permissao_empresa(") + c.argument + ")"),
            c.expected)
            << c.argument;
    auto other = OpenSchema("SEMGRANT");
    Exec(other.get(), kBaseRows);
    EXPECT_EQ(Text(other.get(), "SELECT korvu__permissao_empresa(1)"), "0");
}

TEST(PkgContaContabil, LeafAccountsHaveNoChildren) {
    auto db = OpenSchema();
    Exec(db.get(), kBaseRows);
    Exec(db.get(), R"(INSERT INTO korvu_fis__conta_contabil (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA,
        CONTA, CLASSIFICACAO, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI) VALUES
        (1, 1, 3, '3', 'Raiz', NULL), (2, 1, 31, '3.1', 'Meio', 1), (3, 1, 311, '3.1.1', 'Folha', 2))");
    struct Case {
        const char* account;
        std::optional<std::string> expected;
    } cases[] = {{"1", "1"}, {"2", "1"}, {"3", "0"}, {"404", "0"}, {"NULL", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(
            Text(db.get(), std::string("SELECT korvu_fis__pkg_conta_contabil__possui_filhos(") +
                               c.account + ")"),
            c.expected)
            << c.account;
}
