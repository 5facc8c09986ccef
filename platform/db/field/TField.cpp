#include "platform/db/field/TField.h"

#include "platform/core/Exceptions.h"
#include "platform/db/dataset/TDataSet.h"

namespace korvu::db {

TField::TField(std::string fieldName, TFieldType dataType, int size)
    : fieldName_(std::move(fieldName)), dataType_(dataType), size_(size) {}

void TField::NoDataSet() const {
    throw EDatabaseError("Field '" + fieldName_ + "' has no dataset");
}

void TField::Store(Variant value) {
    if (!dataSet_)
        NoDataSet();
    dataSet_->SetFieldValue(*this, std::move(value));
}

void TField::ConversionFailed(const std::exception& error) const {
    throw EConvertError("Campo '" + fieldName_ + "': " + error.what());
}

Variant TField::Value() const {
    const Variant& value = Current();
    return value.IsEmpty() ? Variant::Null() : value;
}

void TField::SetValue(const Variant& value) {
    Variant converted;
    try {
        converted = Coerce(value);
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
    Store(std::move(converted));
}

Variant TField::OldValue() const {
    if (!dataSet_)
        throw EDatabaseError("Field '" + fieldName_ + "' has no dataset");
    return dataSet_->OldFieldValue(index_);
}

Variant TField::NewValue() const {
    return Value();
}

bool TField::IsNull() const {
    return Current().IsNullOrEmpty();
}

void TField::Clear() {
    Store(Variant::Null());
}

std::string TField::AsString() const {
    return Current().AsString();
}

void TField::SetAsString(const std::string& value) {
    SetValue(Variant(value));
}

std::int64_t TField::AsInteger() const {
    try {
        return Current().AsInteger();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

void TField::SetAsInteger(std::int64_t value) {
    SetValue(Variant(static_cast<long long>(value)));
}

double TField::AsFloat() const {
    try {
        return Current().AsFloat();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

void TField::SetAsFloat(double value) {
    SetValue(Variant(value));
}

TDateTime TField::AsDateTime() const {
    try {
        return Current().AsDateTime();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

void TField::SetAsDateTime(TDateTime value) {
    SetValue(Variant::FromDateTime(value));
}

bool TField::AsBoolean() const {
    try {
        return Current().AsBoolean();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

void TField::SetAsBoolean(bool value) {
    SetValue(Variant(value));
}

Bytes TField::AsBytes() const {
    return Current().AsBytes();
}

void TField::SetAsBytes(const Bytes& value) {
    SetValue(Variant(value));
}

std::string TField::DisplayText() const {
    return AsString();
}

std::string TField::Text() const {
    return AsString();
}

void TField::SetText(const std::string& text) {
    SetAsString(text);
}

bool TField::IsValidChar(char32_t) const {
    return true;
}

} // namespace korvu::db
