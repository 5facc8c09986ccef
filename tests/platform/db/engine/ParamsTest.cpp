// Parameters: parsed from the statement text, kept by name, bound by data type.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"

#include <cstdio>
#include <fstream>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Follows statement parameters from the parsing of the SQL text, through the values and types set
// on them, to what the engine receives. Parsing is checked by listing the names a query holds;
// binding is checked by having SQLite describe the bound value with typeof() and quote(). Values
// are converted when the query opens, not when they are set, so unbound parameters and bad
// conversions show up as errors from Open().
class ParamsTest : public EngineTest {
protected:
    // Keeps the order and spelling the query holds, so a comparison with the result checks both.
    static std::vector<std::string> Names(const TQuery& query) {
        std::vector<std::string> names;
        for (const auto& param : query.Params())
            names.push_back(param->Name());
        return names;
    }
};

struct ParseCase {
    const char* sql;
    std::vector<std::string> names;
};

TEST_F(ParamsTest, ParametersAreParsedFromTheTextOncePerDistinctName) {
    // A repeated name counts once, whatever its case, and keeps its first spelling: :id, :Qty, :ID
    // give id and Qty. A colon inside a string, a quoted identifier or a comment starts no
    // parameter, nor does the := of an assignment, and a doubled quote does not end its string.
    const ParseCase cases[] = {
        {"SELECT * FROM ITEM WHERE ID = :id AND QTY > :Qty OR ID = :ID", {"id", "Qty"}},
        {"SELECT ':fake', \"col:umn\" FROM ITEM WHERE NAME = :name", {"name"}},
        {"SELECT 1 -- :commented\nFROM ITEM WHERE ID = :real", {"real"}},
        {"SELECT /* :hidden */ 1 FROM ITEM WHERE ID = :1 AND QTY = :2", {"1", "2"}},
        {"UPDATE ITEM SET ID = :ID WHERE ID = :OLD_ID", {"ID", "OLD_ID"}},
        {"BEGIN x := :valor; END;", {"valor"}},
        {"SELECT 'it''s :no' FROM DUAL", {}},
    };
    for (const auto& testCase : cases) {
        auto query = Query(testCase.sql);
        EXPECT_EQ(Names(*query), testCase.names) << testCase.sql;
    }
}

TEST_F(ParamsTest, ChangingTheTextKeepsTypeAndValueOfParametersByName) {
    auto query = Query("SELECT * FROM ITEM WHERE ID = :A AND NAME = :B");
    // Lookup ignores case: "a" finds the parameter written :A.
    query->ParamByName("a").SetAsFloat(2);
    query->ParamByName("B").SetAsString("Luva");
    query->Open();
    EXPECT_FALSE(query->IsEmpty());

    // A stays under a new spelling, B disappears and c is new.
    query->SQL().SetText("SELECT * FROM ITEM WHERE ID = :a OR QTY = :c");
    EXPECT_FALSE(query->Active()) << "changing the text closes the query";
    EXPECT_EQ(Names(*query), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(query->ParamByName("A").DataType(), ftFloat);
    EXPECT_EQ(query->ParamByName("A").AsFloat(), 2.0);
    EXPECT_FALSE(query->ParamByName("c").Bound());
    // For an unknown name FindParam returns null, while ParamByName throws.
    EXPECT_EQ(query->Params().FindParam("B"), nullptr);
    EXPECT_THROW(query->ParamByName("B"), EDatabaseError);
}

TEST_F(ParamsTest, AParameterUsedTwiceIsBoundAtEveryOccurrence) {
    auto query = Query("SELECT count(*) FROM ITEM WHERE ID = :X OR QTY = :x");
    query->ParamByName("X").SetAsInteger(2);
    query->Open();
    EXPECT_EQ(query->Fields(0).AsInteger(), 1); // ID = 2; no item has QTY 2
    query->Close();
    // With 10 only the second occurrence can match, as no item has that ID; with 2 only the first
    // could. The two counts together prove that both places receive the value.
    query->ParamByName("X").SetAsInteger(10);
    query->Open();
    EXPECT_EQ(query->Fields(0).AsInteger(), 1); // QTY = 10
}

// One way of setting a parameter, with the answers expected from typeof() and quote() once it is
// bound.
struct BindCase {
    const char* label;
    std::function<void(TParam&)> set;
    const char* storedType;
    const char* storedValue;
};

TEST_F(ParamsTest, ValuesAreBoundAsTheirDataTypeAsks) {
    const BindCase cases[] = {
        {"float from text",
         [](TParam& p) {
             p.SetDataType(ftFloat);
             // The text uses a decimal comma and still has to arrive as the number 1.5.
             p.SetValue("1,5");
         },
         "real", "1.5"},
        {"float", [](TParam& p) { p.SetAsFloat(3); }, "real", "3.0"},
        {"integer from float",
         [](TParam& p) {
             p.SetDataType(ftInteger);
             // Rounded, not cut off: 7.6 becomes 8.
             p.SetValue(7.6);
         },
         "integer", "8"},
        {"date", [](TParam& p) { p.SetAsDateTime(EncodeDate(2024, 2, 1)); }, "real", "45323.0"},
        {"date from text",
         [](TParam& p) {
             p.SetDataType(ftDate);
             // Read day first, so this is 1 February, the same day number as the case above; month
             // first would give 45293.
             p.SetValue("01/02/2024");
         },
         "real", "45323.0"},
        {"text", [](TParam& p) { p.SetAsString("abc"); }, "text", "'abc'"},
        {"empty text is NULL", [](TParam& p) { p.SetAsString(""); }, "null", "NULL"},
        {"number as text",
         [](TParam& p) {
             p.SetDataType(ftString);
             p.SetValue(12);
         },
         "text", "'12'"},
        {"blob",
         [](TParam& p) {
             p.SetAsBlob(Bytes{0x01, 0xFF});
         },
         "blob", "X'01FF'"},
        {"cleared",
         [](TParam& p) {
             p.SetAsInteger(1);
             // A cleared parameter counts as bound and sends NULL, unlike one never set, which
             // makes Open() fail.
             p.Clear();
         },
         "null", "NULL"},
        {"unknown type, integer value", [](TParam& p) { p.SetValue(5); }, "integer", "5"},
        {"unknown type, text value", [](TParam& p) { p.SetValue("x"); }, "text", "'x'"},
        {"boolean", [](TParam& p) { p.SetAsBoolean(true); }, "integer", "1"},
    };
    auto query = Query("SELECT typeof(:P) AS T, quote(:P) AS V FROM DUAL");
    for (const auto& testCase : cases) {
        query->Close();
        // Parameters survive by name, so the list is emptied first to get a P without type or
        // value. Otherwise the "unknown type" cases would inherit the type left by the case before
        // them.
        query->Params().Rebuild({});
        query->Params().Rebuild({"P"});
        testCase.set(query->ParamByName("P"));
        query->Open();
        EXPECT_EQ(query->FieldByName("T").AsString(), testCase.storedType) << testCase.label;
        EXPECT_EQ(query->FieldByName("V").AsString(), testCase.storedValue) << testCase.label;
    }
}

TEST_F(ParamsTest, AFileIsBoundByteForByteAsABlob) {
    const std::string path = std::string(::testing::TempDir()) + "/korvu-param-blob.bin";
    {
        std::ofstream file(path, std::ios::binary);
        // The length is given because the data holds a zero byte; streaming the literal would stop
        // after "a".
        file.write("a\0b\xFF", 4);
    }
    auto query = Query("SELECT length(:ANEXO) AS N, quote(:ANEXO) AS V FROM DUAL");
    query->ParamByName("ANEXO").LoadFromFile(path);
    // Removing the file before opening proves that the parameter took the contents when it was
    // loaded.
    std::remove(path.c_str());
    EXPECT_EQ(query->ParamByName("ANEXO").DataType(), ftBlob);
    query->Open();
    EXPECT_EQ(query->FieldByName("N").AsInteger(), 4);
    // 61 00 62 FF are the four bytes written, zero byte included.
    EXPECT_EQ(query->FieldByName("V").AsString(), "X'610062FF'");
    EXPECT_THROW(query->ParamByName("ANEXO").LoadFromFile(path), Exception);
}

TEST_F(ParamsTest, AnUnboundParameterNamesItself) {
    auto query = Query("SELECT * FROM ITEM WHERE ID = :CODIGO_MATERIAL");
    try {
        query->Open();
        FAIL() << "opened with an unbound parameter";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("CODIGO_MATERIAL"), std::string::npos)
            << error.what();
        // The error carries the statement text as written, with the parameter's name still in it.
        EXPECT_EQ(error.Statement(), "SELECT * FROM ITEM WHERE ID = :CODIGO_MATERIAL");
    }
    EXPECT_FALSE(query->Active());
}

TEST_F(ParamsTest, AValueThatDoesNotConvertToTheParametersTypeRaisesAConversionError) {
    auto query = Query("SELECT * FROM ITEM WHERE QTY = :QUANTIDADE");
    query->ParamByName("QUANTIDADE").SetDataType(ftFloat);
    // Accepted here although the type is already float; the conversion is tried, and fails, in
    // Open().
    query->ParamByName("QUANTIDADE").SetValue("abc");
    try {
        query->Open();
        FAIL() << "a text that is no number was bound as a number";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("QUANTIDADE"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("abc"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace korvu::testing
