// The date-time and decimal wrappers and the Variant: their schema text both ways.

#include "platform/soap/XSTypes.h"
#include "platform/core/Exceptions.h"
#include "platform/soap/TypeInfo.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvu::soap {
namespace {

TEST(TXSDateTime, ReadsAndWritesTheSchemaText) {
    const TDateTime moment = EncodeDate(2024, 2, 29) + EncodeTime(23, 5, 9);
    const struct {
        const char* text;
        TDateTime value;
        std::optional<int> offset;
        const char* written;
    } cases[] = {
        {"2024-02-29T23:05:09", moment, std::nullopt, "2024-02-29T23:05:09"},
        {"2024-02-29T23:05:09Z", moment, 0, "2024-02-29T23:05:09Z"},
        {"2024-02-29T23:05:09-03:00", moment, -180, "2024-02-29T23:05:09-03:00"},
        {"2024-02-29T23:05:09.5+05:30", moment + EncodeTime(0, 0, 0, 500), 330,
         "2024-02-29T23:05:09.500+05:30"},
        {"2024-02-29T23:05:09.1239", moment + EncodeTime(0, 0, 0, 123), std::nullopt,
         "2024-02-29T23:05:09.123"},
    };
    for (const auto& c : cases) {
        const TXSDateTime value = TXSDateTime::FromXSText(c.text);
        EXPECT_NEAR(value.AsDateTime(), c.value, 1e-9) << c.text;
        EXPECT_EQ(value.UtcOffsetMinutes(), c.offset) << c.text;
        EXPECT_EQ(value.XSText(), c.written);
    }
    EXPECT_NEAR(TXSDateTime::FromXSText("2024-02-29T23:05:09-03:00").AsUTCDateTime(),
                EncodeDate(2024, 3, 1) + EncodeTime(2, 5, 9), 1e-9);
}

TEST(TXSDateTime, RefusesWhatIsNoSchemaDateTime) {
    for (const char* text :
         {"", "2024-02-30T00:00:00", "2024-02-29", "29/02/2024 10:00:00", "2024-02-29T24:00:00",
          "2024-02-29T10:00:00+3", "2024-02-29T10:00:00.", "2024-02-29T10:00:00Zjunk"})
        EXPECT_THROW(TXSDateTime::FromXSText(text), EConvertError) << text;
}

TEST(TXSDecimal, KeepsEveryDigitOfItsText) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.50", "12.50"},   {"+007.50", "7.50"},
        {"-0.001", "-0.001"}, {"000", "0"},
        {".5", "0.5"},        {"123456789012345678901234.5", "123456789012345678901234.5"},
    };
    for (const auto& [text, canonical] : cases)
        EXPECT_EQ(TXSDecimal::FromXSText(text).XSText(), canonical) << text;
    EXPECT_DOUBLE_EQ(TXSDecimal::FromXSText("-12.5").AsFloat(), -12.5);
    for (const char* text : {"", ".", "1,5", "1e3", "- 1", "12.5.1", "abc"})
        EXPECT_THROW(TXSDecimal::FromXSText(text), EConvertError) << text;
}

TEST(TXSDecimal, FromANumberWritesItsShortestDecimalText) {
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0.3"},     {1234.5, "1234.5"}, {-0.0, "0"}, {1e20, "100000000000000000000"},
        {2.5e-7, "0.00000025"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(TXSDecimal(value).XSText(), text) << value;
    EXPECT_THROW(TXSDecimal(1.0 / 0.0), EConvertError);
}

TEST(TVariantType, EachValueTravelsAsTheSchemaTypeOfItsKind) {
    const auto& type = static_cast<const TVariantType&>(TypeOf<Variant>());
    const struct {
        Variant value;
        const char* xsdName;
        const char* text;
    } cases[] = {
        {Variant(true), "boolean", "true"},
        {Variant(42), "int", "42"},
        {Variant(5000000000LL), "long", "5000000000"},
        {Variant(2.5), "double", "2.5"},
        {Variant("São Paulo"), "string", "São Paulo"},
        {Variant::FromDateTime(EncodeDate(2024, 1, 31) + EncodeTime(8, 0, 0)), "dateTime",
         "2024-01-31T08:00:00"},
        {Variant(Bytes{0, 255, 16}), "base64Binary", "AP8Q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(type.XsdNameOf(c.value), c.xsdName);
        EXPECT_EQ(type.ToText(c.value), c.text);
        EXPECT_EQ(type.FromText(c.text, c.xsdName), c.value) << c.text;
    }
    EXPECT_FALSE(type.IsNil(&cases[0].value));
    const Variant null = Variant::Null();
    EXPECT_TRUE(type.IsNil(&null));
    EXPECT_EQ(type.FromText("7", "unknownType"), Variant("7"));
    EXPECT_THROW(type.FromText("sete", "int"), EConvertError);
}

} // namespace
} // namespace korvu::soap
