#include "platform/db/param/TParam.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

namespace korvu::db {
namespace {

TFieldType TypeOfValue(const Variant& value) {
    switch (value.Type()) {
    case VarType::Boolean:
        return ftBoolean;
    case VarType::Integer:
        return ftInteger;
    case VarType::Float:
        return ftFloat;
    case VarType::String:
        return ftString;
    case VarType::DateTime:
        return ftDateTime;
    case VarType::Bytes:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

} // namespace

void TParam::SetValue(const Variant& value) {
    if (dataType_ == ftUnknown)
        dataType_ = TypeOfValue(value);
    value_ = value;
    bound_ = true;
}

void TParam::ConversionFailed(const std::exception& error) const {
    throw EConvertError("Parâmetro '" + name_ + "': " + error.what());
}

std::string TParam::AsString() const {
    return value_.AsString();
}

double TParam::AsFloat() const {
    try {
        return value_.AsFloat();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

std::int64_t TParam::AsInteger() const {
    try {
        return value_.AsInteger();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

TDateTime TParam::AsDateTime() const {
    try {
        return value_.AsDateTime();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

bool TParam::AsBoolean() const {
    try {
        return value_.AsBoolean();
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

Bytes TParam::AsBlob() const {
    return value_.AsBytes();
}

void TParam::SetAsString(std::string value) {
    dataType_ = ftString;
    value_ = Variant(std::move(value));
    bound_ = true;
}

void TParam::SetAsFloat(double value) {
    dataType_ = ftFloat;
    value_ = Variant(value);
    bound_ = true;
}

void TParam::SetAsInteger(std::int64_t value) {
    dataType_ = ftInteger;
    value_ = Variant(static_cast<long long>(value));
    bound_ = true;
}

void TParam::SetAsDateTime(TDateTime value) {
    dataType_ = ftDateTime;
    value_ = Variant::FromDateTime(value);
    bound_ = true;
}

void TParam::SetAsDate(TDateTime value) {
    dataType_ = ftDate;
    value_ = Variant::FromDateTime(value);
    bound_ = true;
}

void TParam::SetAsBoolean(bool value) {
    dataType_ = ftBoolean;
    value_ = Variant(value);
    bound_ = true;
}

void TParam::SetAsBlob(Bytes value) {
    dataType_ = ftBlob;
    value_ = Variant(std::move(value));
    bound_ = true;
}

void TParam::SetAsMemo(std::string value) {
    dataType_ = ftMemo;
    value_ = Variant(std::move(value));
    bound_ = true;
}

void TParam::LoadFromFile(const std::string& path, TFieldType type) {
    Bytes bytes = ReadFileBytes(path);
    dataType_ = type;
    value_ = Variant(std::move(bytes));
    bound_ = true;
}

void TParam::Clear() {
    value_ = Variant::Null();
    bound_ = true;
}

void TParam::AssignValue(const TParam& other) {
    dataType_ = other.dataType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

Variant TParam::ValueForBinding() const {
    if (value_.IsNullOrEmpty())
        return Variant::Null();
    try {
        switch (StorageClassOf(dataType_)) {
        case StorageClass::Integer:
            return Variant(static_cast<long long>(value_.AsInteger()));
        case StorageClass::Real:
            return Variant(value_.AsFloat());
        case StorageClass::DateTime:
            return Variant(value_.AsDateTime());
        case StorageClass::Text: {
            std::string text = value_.AsString();
            return text.empty() ? Variant::Null() : Variant(std::move(text));
        }
        case StorageClass::Blob:
            return Variant(value_.AsBytes());
        case StorageClass::ByValue:
            break;
        }
        switch (value_.Type()) {
        case VarType::Boolean:
            return Variant(static_cast<long long>(value_.AsBoolean() ? 1 : 0));
        case VarType::DateTime:
            return Variant(value_.AsDateTime());
        case VarType::String:
            return value_.AsString().empty() ? Variant::Null() : value_;
        default:
            return value_;
        }
    } catch (const EConvertError& error) {
        ConversionFailed(error);
    }
}

} // namespace korvu::db
