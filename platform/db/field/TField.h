#pragma once
// A column of an open dataset: reads and writes the value of the current record, converts it
// to the kind asked for, and knows how to show it. The kinds (TStringField, TFloatField,
// TIntegerField, TDateTimeField, TBlobField, TMemoField) follow the column's kind.

#include "platform/core/Variant.h"
#include "platform/db/param/TFieldType.h"

#include <cstdint>
#include <string>

namespace korvu::db {

class TDataSet;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TField {
public:
    TField(std::string fieldName, TFieldType dataType, int size);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    /// The class name ("TStringField", "TFloatField", ...), which screens may test.
    virtual const char* ClassName() const = 0;

    const std::string& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    /// Position among the dataset's fields, from 0.
    int Index() const { return index_; }
    /// Position among the dataset's fields, from 1.
    int FieldNo() const { return index_ + 1; }
    TDataSet* DataSet() const { return dataSet_; }
    /// Declared length of text (0 when not known).
    int Size() const { return size_; }

    /// The caption for grids and listings; the field name unless set.
    const std::string& DisplayLabel() const {
        return displayLabel_.empty() ? fieldName_ : displayLabel_;
    }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    /// Mask for DisplayText (numbers: FormatFloat masks; dates: FormatDateTime masks).
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    /// Mask for Text while editing (numbers); DisplayFormat is not used for editing.
    const std::string& EditFormat() const { return editFormat_; }
    void SetEditFormat(std::string format) { editFormat_ = std::move(format); }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string mask) { editMask_ = std::move(mask); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    int DisplayWidth() const { return displayWidth_; }
    void SetDisplayWidth(int width) { displayWidth_ = width; }

    /// The value in the current record (the record being edited while editing).
    Variant Value() const;
    /// Sets the value; the dataset must be in edit or insert state.
    void SetValue(const Variant& value);
    /// The value before the record's unsaved changes (Null for a new record).
    Variant OldValue() const;
    /// The value with the record's changes.
    Variant NewValue() const;
    bool IsNull() const;
    /// Sets the value to Null.
    void Clear();

    std::string AsString() const;
    void SetAsString(const std::string& value);
    std::int64_t AsInteger() const;
    void SetAsInteger(std::int64_t value);
    double AsFloat() const;
    void SetAsFloat(double value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& value) { SetValue(value); }
    Bytes AsBytes() const;
    void SetAsBytes(const Bytes& value);

    /// The value as a grid or a label shows it (DisplayFormat applied).
    virtual std::string DisplayText() const;
    /// The value as an edit shows it while editing.
    virtual std::string Text() const;
    /// Sets the value from text typed by the user ("" clears it).
    virtual void SetText(const std::string& text);
    /// True when `ch` may be typed into the field's text: any character, for a number only
    /// what a number of its kind is written with (see TNumericField, TFloatField).
    virtual bool IsValidChar(char32_t ch) const;

    /// True for large objects (BLOB and memo).
    virtual bool IsBlob() const { return false; }

protected:
    /// The value turned into this field's kind (text, number, date, bytes); Null for Null.
    /// Throws EConvertError.
    virtual Variant Coerce(const Variant& value) const = 0;
    /// The stored value of the current record, not copied (defined in TDataSet.h).
    inline const Variant& Current() const;
    /// Stores an already converted value into the current record.
    void Store(Variant value);
    [[noreturn]] void ConversionFailed(const std::exception& error) const;
    [[noreturn]] void NoDataSet() const;

private:
    friend class TDataSet;

    std::string fieldName_;
    TFieldType dataType_;
    int size_;
    int index_ = -1;
    TDataSet* dataSet_ = nullptr;
    std::string displayLabel_;
    std::string displayFormat_;
    std::string editFormat_;
    std::string editMask_;
    TAlignment alignment_ = taLeftJustify;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    int displayWidth_ = 0;
};

} // namespace korvu::db
