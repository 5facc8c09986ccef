/*
 * Checks how a Variant tells its kinds apart and converts between them: null and unassigned
 * differ, readable text becomes a number, date or boolean, and a conversion without a sensible
 * result throws EConvertError.
 */
#include "platform/core/Variant.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace korvu;

TEST(Variant, NullAndUnassignedAreDistinctButBothEmptyText) {
    const Variant unassigned;
    const Variant null = Variant::Null();
    EXPECT_TRUE(unassigned.IsEmpty());
    EXPECT_FALSE(unassigned.IsNull());
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.AsString(), "");
    EXPECT_EQ(null.AsFloat(), 0.0);
    EXPECT_NE(null, unassigned);
    EXPECT_EQ(null, Variant::Null());
}

TEST(Variant, ConvertsAsAUserExpects) {
    EXPECT_EQ(Variant("12").AsInteger(), 12);
    EXPECT_EQ(Variant("1,5").AsFloat(), 1.5);
    EXPECT_EQ(Variant(12.0).AsString(), "12");
    EXPECT_EQ(Variant(2.5).AsInteger(), 2); // rounds half to even
    EXPECT_EQ(Variant::FromDateTime(EncodeDate(2024, 2, 1)).AsString(), "01/02/2024");
    EXPECT_EQ(Variant("01/02/2024").AsDateTime(), EncodeDate(2024, 2, 1));
    EXPECT_TRUE(Variant("S").AsBoolean());
    EXPECT_EQ(Variant(Bytes{'a', 'b'}).AsString(), "ab");
    // An integer and a double compare by value, but a text never equals a number here, even with
    // the same digits.
    EXPECT_EQ(Variant(3), Variant(3.0));
    EXPECT_NE(Variant("3"), Variant(3));
}

TEST(Variant, NonsenseConversionsRaise) {
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("abc").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("30/02/2024").AsDateTime(), EConvertError);
    EXPECT_THROW(Variant(Bytes{1}).AsFloat(), EConvertError);
    // 1e30 is beyond any 64-bit integer, so the conversion must throw rather than wrap or clamp.
    EXPECT_THROW(Variant(1e30).AsInteger(), EConvertError);
}
