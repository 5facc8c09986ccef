#pragma once
// One parameter of a statement (:name): its name, data type and value. Setting a value through
// an As... setter also sets the data type, as the component library does; assigning a Variant
// sets the data type from the value only while the type is still unknown.

#include "platform/core/Variant.h"
#include "platform/db/param/TFieldType.h"

#include <string>

namespace korvu::db {

class TParam {
public:
    explicit TParam(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    /// Sets the type the value is bound as; the value itself is kept.
    void SetDataType(TFieldType type) { dataType_ = type; }

    const Variant& Value() const { return value_; }
    /// Sets the value; the data type follows the value's kind while it is unknown.
    void SetValue(const Variant& value);

    /// Readers; a value that does not read as the kind raises EConvertError naming the
    /// parameter.
    std::string AsString() const;
    double AsFloat() const;
    std::int64_t AsInteger() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    Bytes AsBlob() const;

    void SetAsString(std::string value);
    void SetAsFloat(double value);
    void SetAsInteger(std::int64_t value);
    void SetAsDateTime(TDateTime value);
    void SetAsDate(TDateTime value);
    void SetAsBoolean(bool value);
    void SetAsBlob(Bytes value);
    void SetAsMemo(std::string value);
    /// Takes the bytes of a file as the value, bound as `type` (ftBlob by default); throws
    /// Exception naming the file when it cannot be read.
    void LoadFromFile(const std::string& path, TFieldType type = ftBlob);

    /// Sets the value to NULL; the parameter counts as bound.
    void Clear();
    /// True when the value is NULL or was never set.
    bool IsNull() const { return value_.IsNullOrEmpty(); }
    /// True once a value (NULL included) was assigned.
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }

    /// Copies data type, value and bound state (not the name).
    void AssignValue(const TParam& other);

    /// The value converted to the kind the data type asks for, the way the database receives
    /// it: Null, an integer, a float (dates as their day number), text (empty text as Null, the
    /// database's rule) or bytes. Raises EConvertError naming the parameter.
    Variant ValueForBinding() const;

private:
    [[noreturn]] void ConversionFailed(const std::exception& error) const;

    std::string name_;
    TFieldType dataType_ = ftUnknown;
    Variant value_;
    bool bound_ = false;
};

} // namespace korvu::db
