#include "platform/db/sql/ParameterScan.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvu::db::ScanParameterNames;

namespace {

struct ScanCase {
    const char* sql;
    std::vector<std::string> names;
};

class ParameterScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParameterScanTable, FindsDistinctNamesInOrder) {
    EXPECT_EQ(ScanParameterNames(GetParam().sql), GetParam().names);
    // A text seen before gives the same names again.
    EXPECT_EQ(ScanParameterNames(GetParam().sql), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ParameterScanTable,
    ::testing::Values(
        ScanCase{"select 1 from dual", {}},
        ScanCase{"S.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,S.CODIGO_EMPRESA,:codigo_empresa) "
                 "and :AGUARDANDO = 'S'",
                 {"CODIGO_EMPRESA", "AGUARDANDO"}},
        ScanCase{"where a = ':x' and \"b:y\" = :y -- :z\n /* :w */ and c = :Y", {"y"}},
        ScanCase{"BEGIN v := :p; END;", {"p"}},
        ScanCase{"update t set a = :A where id = :OLD_ID and :1 = :1", {"A", "OLD_ID", "1"}},
        ScanCase{"select * from t where x = :\"Meu Par\"", {"Meu Par"}},
        ScanCase{"where nome = :Ação or nome = :AÇÃO", {"Ação"}},
        ScanCase{"select '10:30' hora, x::int from t", {}}));

TEST(ParameterScan, UnterminatedLiteralIsAnErrorEveryTime) {
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(ScanParameterNames("select :a from t where x = 'open"), korvu::EDatabaseError);
}

TEST(ParameterScan, TextsDifferingInCaseKeepTheirOwnNames) {
    EXPECT_EQ(ScanParameterNames("where a = :Filial"), std::vector<std::string>{"Filial"});
    EXPECT_EQ(ScanParameterNames("where a = :FILIAL"), std::vector<std::string>{"FILIAL"});
}

} // namespace
