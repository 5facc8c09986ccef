// Fields: kinds by column, access by name and position, conversions, display, old and new
// values, large objects.

#include "EngineTest.h"

#include "platform/core/Exceptions.h"
#include "platform/db/field/TBlobField.h"

#include <cstdio>
#include <fstream>

using namespace korvu;
using namespace korvu::db;

namespace korvu::testing {
namespace {

// Checks how fields are created from columns, found, converted, formatted and changed. Each test
// starts with the query open on the first ITEM row and moves to the others for nulls, fractions
// and blob content. Setting a value needs edit or insert state, so the tests call Edit or Insert
// before the setters. The query caches its updates, which is what lets old and new values be
// compared across several posts.
class FieldTest : public EngineTest {
protected:
    // Runs after the base constructor has created and filled ITEM. The select list is widened with
    // the date, blob and memo columns before Open, since the fields are built from the columns of
    // the result.
    std::unique_ptr<TQuery> items = [this] {
        auto query = EditableItems();
        query->SQL().SetText("SELECT ID, NAME, QTY, BORN, PHOTO, NOTES FROM ITEM ORDER BY ID");
        query->Open();
        return query;
    }();
};

TEST_F(FieldTest, FieldsFollowTheKindOfTheirColumn) {
    // A NUMBER column becomes a float field even when it holds whole numbers, as ID does.
    const std::pair<const char*, const char*> expected[] = {
        {"ID", "TFloatField"},      {"NAME", "TStringField"}, {"QTY", "TFloatField"},
        {"BORN", "TDateTimeField"}, {"PHOTO", "TBlobField"},  {"NOTES", "TMemoField"},
    };
    ASSERT_EQ(items->FieldCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items->Fields(i).FieldName(), expected[i].first);
        EXPECT_STREQ(items->Fields(i).ClassName(), expected[i].second);
        EXPECT_EQ(items->Fields(i).Index(), i);
    }
    // The size comes from the declared length in VARCHAR2(40), not from the longest value.
    EXPECT_EQ(items->FieldByName("name").Size(), 40);
    EXPECT_EQ(items->FieldByName("QTY").Alignment(), taRightJustify);
}

TEST_F(FieldTest, FieldsAreFoundByNameWithoutRegardToCase) {
    // Compares addresses, so lookup by name and by position must lead to the same field object.
    EXPECT_EQ(&items->FieldByName("name"), &items->Fields(1));
    EXPECT_EQ(items->FindField("Qty"), &items->Fields(2));
    EXPECT_EQ(items->FindField("MISSING"), nullptr);
    try {
        items->FieldByName("MISSING");
        FAIL() << "an unknown field was found";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Q_Test: Field 'MISSING' not found");
    }
}

TEST_F(FieldTest, ValuesConvertToTheKindAskedFor) {
    EXPECT_EQ(items->FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(items->FieldByName("QTY").AsString(), "10");
    // A date is a count of days whose fraction is the time of day: 45000 is 15/03/2023 and .5 is
    // noon.
    EXPECT_EQ(items->FieldByName("BORN").AsString(), "15/03/2023 12:00:00");
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), 45000.5);
    EXPECT_TRUE(items->FieldByName("PHOTO").IsNull());
    EXPECT_EQ(items->FieldByName("NAME").Value(), Variant("Parafuso"));
    items->Next();
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 2.5);
    // Text uses the decimal comma, while AsFloat above returns the plain number 2.5.
    EXPECT_EQ(items->FieldByName("QTY").AsString(), "2,5");
    EXPECT_EQ(items->FieldByName("QTY").AsInteger(), 2); // rounds half to even
    EXPECT_EQ(items->FieldByName("NOTES").AsString(), "grossa");
    EXPECT_TRUE(items->FieldByName("BORN").IsNull());
    // A null reads as empty text and does not throw.
    EXPECT_EQ(items->FieldByName("BORN").AsString(), "");
    items->Next();
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    // Both bytes must come back; the leading zero must not end the value.
    EXPECT_EQ(items->FieldByName("PHOTO").AsBytes(), (Bytes{0x00, 0xFF}));
}

TEST_F(FieldTest, AFailedConversionNamesTheFieldAndTheValue) {
    // Accepts only EConvertError whose message contains the given part. Another exception type
    // leaves the helper and fails the test.
    const auto expectConvertError = [](const std::function<void()>& action, const char* part) {
        try {
            action();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
        }
    };
    expectConvertError([&] { items->FieldByName("NAME").AsInteger(); }, "NAME");
    expectConvertError([&] { items->FieldByName("NAME").AsFloat(); }, "Parafuso");
    // Without edit state the setters would be refused for that reason, and the conversion would
    // never be tested.
    items->Edit();
    expectConvertError([&] { items->FieldByName("QTY").SetAsString("abc"); }, "QTY");
    // Well-formed text, but February has no 31st day, so it must be refused and not rolled over
    // into March.
    expectConvertError([&] { items->FieldByName("BORN").SetAsString("31/02/2024"); }, "BORN");
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 10) << "a refused value changes nothing";
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), 45000.5);
}

TEST_F(FieldTest, TypedTextIsReadInTheWorkstationFormatAndEmptyTextIsNull) {
    items->Edit();
    items->FieldByName("QTY").SetText("1234,5");
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 1234.5);
    items->FieldByName("BORN").SetText("01/02/2024");
    // The day comes first: 01/02/2024 is 1 February, not 2 January.
    EXPECT_EQ(items->FieldByName("BORN").AsDateTime(), EncodeDate(2024, 2, 1));
    items->FieldByName("NAME").SetAsString("");
    EXPECT_TRUE(items->FieldByName("NAME").IsNull());
    items->FieldByName("QTY").SetText("");
    EXPECT_TRUE(items->FieldByName("QTY").IsNull());
    items->FieldByName("ID").SetAsInteger(9);
    // ID is a float field, so the integer 9 is stored as the floating-point value 9.0.
    EXPECT_EQ(items->FieldByName("ID").Value(), Variant(9.0));
}

TEST_F(FieldTest, DisplayTextFollowsTheDisplayFormat) {
    TField& quantity = items->FieldByName("QTY");
    TField& born = items->FieldByName("BORN");
    EXPECT_EQ(quantity.DisplayText(), "10");
    quantity.SetDisplayFormat("###,##0.00");
    // In the format, the comma and point only mark grouping and decimals. The output uses the
    // workstation's own separators, so 10 becomes "10,00".
    EXPECT_EQ(quantity.DisplayText(), "10,00");
    born.SetDisplayFormat("dd/mm/yyyy");
    EXPECT_EQ(born.DisplayText(), "15/03/2023");
    // The case of the letters carries meaning: "(Blob)" stands for a null blob, as in this row,
    // and "(BLOB)" for one with content, as in the last row.
    EXPECT_EQ(items->FieldByName("PHOTO").DisplayText(), "(Blob)");
    items->Last();
    // QTY is null in the last row, and a null shows as empty text even with a display format set.
    EXPECT_EQ(quantity.DisplayText(), "");
    EXPECT_EQ(items->FieldByName("PHOTO").DisplayText(), "(BLOB)");
    // The label falls back to the field name until one is set.
    EXPECT_EQ(quantity.DisplayLabel(), "QTY");
    quantity.SetDisplayLabel("Quantidade");
    EXPECT_EQ(quantity.DisplayLabel(), "Quantidade");
}

TEST_F(FieldTest, SettingAFieldOutsideEditOrInsertIsRefused) {
    try {
        // A setter does not switch the dataset to edit state by itself; the state stays dsBrowse.
        items->FieldByName("NAME").SetAsString("X");
        FAIL() << "a field was set in browse state";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Q_Test: Dataset not in edit or insert mode");
    }
    EXPECT_EQ(items->State(), dsBrowse);
    items->FieldByName("NAME").SetReadOnly(true);
    items->Edit();
    // The field's own read-only flag still applies once the dataset is in edit state.
    EXPECT_THROW(items->FieldByName("NAME").SetAsString("X"), EDatabaseError);
}

TEST_F(FieldTest, OldAndNewValuesFollowTheRecordsChanges) {
    TField& quantity = items->FieldByName("QTY");
    items->Edit();
    quantity.SetAsFloat(20);
    EXPECT_EQ(quantity.OldValue(), Variant(10.0));
    EXPECT_EQ(quantity.NewValue(), Variant(20.0));
    items->Post();
    items->Edit();
    quantity.SetAsFloat(30);
    EXPECT_EQ(quantity.OldValue(), Variant(10.0)) << "old is the value before every cached change";
    items->Cancel();
    // Cancel goes back to the last posted value, 20, and not to the original 10 that OldValue
    // reports.
    EXPECT_EQ(quantity.AsFloat(), 20);
    items->Insert();
    // An inserted record has no earlier version, so its old value is null.
    EXPECT_TRUE(quantity.OldValue().IsNull());
}

TEST_F(FieldTest, ABlobFieldKnowsWhenItsContentChangedAndReadsAndWritesFiles) {
    // The cast relies on PHOTO being created as a TBlobField, which the test of field kinds
    // checks.
    auto& photo = static_cast<TBlobField&>(items->FieldByName("PHOTO"));
    const std::string path = std::string(::testing::TempDir()) + "/korvu-field-blob.bin";
    {
        // The inner block closes the stream, so all four bytes are in the file before LoadFromFile
        // reads it.
        std::ofstream file(path, std::ios::binary);
        // The length is given explicitly because the content includes a zero byte, at which a
        // plain C string would end.
        file.write("\x01\x02\x00\x03", 4);
    }
    items->Last();
    items->Edit();
    EXPECT_FALSE(photo.Modified());
    // The last row already holds 00 FF. Modified depends on the content and not on whether a
    // setter was called.
    photo.SetAsBytes(Bytes{0x00, 0xFF});
    EXPECT_FALSE(photo.Modified()) << "the same content is no change";
    photo.LoadFromFile(path);
    EXPECT_TRUE(photo.Modified());
    EXPECT_EQ(photo.BlobSize(), 4u);
    items->Post();
    // Posting makes the loaded content the new reference, so the field counts as unmodified again.
    EXPECT_FALSE(photo.Modified());

    const std::string copy = path + ".copy";
    photo.SaveToFile(copy);
    std::ifstream file(copy, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(content, std::string("\x01\x02\x00\x03", 4));
    std::remove(path.c_str());
    std::remove(copy.c_str());
    items->Edit();
    // Edit comes first, so the failure is due to the missing file and not to the dataset's state.
    EXPECT_THROW(photo.LoadFromFile(path + ".missing"), Exception);
}

} // namespace
} // namespace korvu::testing
