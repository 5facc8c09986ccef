// --param values are read by kind and checked before anything runs.

#include "apps/korvu-sql/ParameterValue.h"
#include "apps/korvu-sql/UsageError.h"

#include "platform/core/DateTime.h"
#include "platform/db/param/TParam.h"

#include <gtest/gtest.h>

#include <string>

namespace korvu::sqltool {
namespace {

struct Accepted {
    const char* argument;
    const char* name;
    ParameterKind kind;
    Variant value;
    db::TFieldType boundAs;
};

TEST(ParameterValue, ReadsEveryKind) {
    const Accepted cases[] = {
        {"nome=Açúcar cristal", "nome", ParameterKind::Text, Variant("Açúcar cristal"),
         db::ftString},
        {":nome:text=a=b:c", "nome", ParameterKind::Text, Variant("a=b:c"), db::ftString},
        {"vazio=", "vazio", ParameterKind::Text, Variant(""), db::ftString},
        {"n:int=-42", "n", ParameterKind::Integer, Variant(-42), db::ftInteger},
        {"n:INT=+7", "n", ParameterKind::Integer, Variant(7), db::ftInteger},
        {"q:float=2,5", "q", ParameterKind::Float, Variant(2.5), db::ftFloat},
        {"q:float=1e3", "q", ParameterKind::Float, Variant(1000.0), db::ftFloat},
        {"d:date=5/3/2024", "d", ParameterKind::Date, Variant::FromDateTime(EncodeDate(2024, 3, 5)),
         db::ftDate},
        {"d:date=29/02/2024 13:45", "d", ParameterKind::DateTime,
         Variant::FromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 0)), db::ftDateTime},
        {"b:blob=AB", "b", ParameterKind::Blob, Variant(Bytes{'A', 'B'}), db::ftBlob},
        {"x:null", "x", ParameterKind::Null, Variant::Null(), db::ftUnknown},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.argument);
        const ParameterValue value = ParseParameterValue(c.argument);
        EXPECT_EQ(value.name, c.name);
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_EQ(value.value, c.value);

        db::TParam parameter(c.name);
        parameter.SetAsString("valor anterior");
        BindParameterValue(parameter, value);
        EXPECT_EQ(parameter.IsNull(), c.kind == ParameterKind::Null);
        if (c.boundAs != db::ftUnknown) {
            EXPECT_EQ(parameter.DataType(), c.boundAs);
        }
    }
}

TEST(ParameterValue, RefusesWhatItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"=1", "name is missing"},
        {"n", "value is missing"},
        {"n:int=1.5", "'1.5' is not a whole number"},
        {"n:int=", "'' is not a whole number"},
        {"n:int=99999999999999999999", "not a whole number"},
        {"q:float=1.234,5", "no thousands separators"},
        {"q:float=abc", "'abc' is not a number"},
        {"q:float=inf", "'inf' is not a number"},
        {"d:date=2024-03-05", "is not a date (dd/mm/yyyy"},
        {"d:date=31/02/2024", "not a date of the calendar"},
        {"d:date=01/02/24", "is not a date"},
        {"d:date=01/02/2024 25:00", "not a date of the calendar"},
        {"x:null=1", "takes no value"},
        {"x:numero=1", "unknown type 'numero'"},
    };
    for (const auto& [argument, message] : cases) {
        try {
            ParseParameterValue(argument);
            ADD_FAILURE() << argument << " was accepted";
        } catch (const UsageError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << argument << ": " << error.what();
        }
    }
}

} // namespace
} // namespace korvu::sqltool
