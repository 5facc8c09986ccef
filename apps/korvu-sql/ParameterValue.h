#pragma once
// A value given on the command line for a statement parameter (--param NAME[:TYPE]=VALUE or
// --param NAME:null), checked when it is read, so a wrong value stops the run before any
// statement runs.

#include "platform/core/Variant.h"

#include <string>
#include <string_view>

namespace korvu::db {
class TParam;
}

namespace korvu::sqltool {

enum class ParameterKind { Text, Integer, Float, Date, DateTime, Blob, Null };

struct ParameterValue {
    /// The parameter's name as given, without a leading colon.
    std::string name;
    ParameterKind kind = ParameterKind::Text;
    /// The converted value (Null for ParameterKind::Null).
    Variant value;
};

/// Reads one --param argument; throws UsageError naming the parameter and what is wrong.
///   NAME=VALUE          text
///   NAME:text=VALUE     text
///   NAME:int=VALUE      a whole number
///   NAME:float=VALUE    a number, with "." or "," before the decimals
///   NAME:date=VALUE     dd/mm/yyyy, optionally followed by hh:nn or hh:nn:ss
///   NAME:blob=VALUE     the bytes of VALUE
///   NAME:null           NULL
ParameterValue ParseParameterValue(std::string_view argument);

/// Gives `parameter` the value with the data type of its kind.
void BindParameterValue(db::TParam& parameter, const ParameterValue& value);

} // namespace korvu::sqltool
