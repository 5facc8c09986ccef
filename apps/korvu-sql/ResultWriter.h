#pragma once
// Writes the rows of a query for people and for scripts: a header line with the column names,
// then one line per row, NULL as an empty field. Tab-separated by default (a tab, line break,
// carriage return or backslash inside a value is written \t, \n, \r, \\, and every other
// control character, and each byte that is not well-formed UTF-8, as \xhh, so that no value
// can drive the terminal), or CSV (RFC 4180: values as they are, quoted where they hold a comma,
// quote or line break, lines ended by CR LF).

#include "platform/core/Variant.h"

#include <ostream>
#include <string>

namespace korvu::db::driver {
class Cursor;
}

namespace korvu::sqltool {

enum class OutputFormat { TabSeparated, Csv };

/// A value as the tool writes it, before field quoting: an integer as held, other numbers in
/// plain decimal notation with the fewest digits that read back as the same number ("." before
/// the decimals, no grouping, no exponent), dates dd/mm/yyyy (with hh:nn:ss when the time is not
/// midnight), bytes in hexadecimal, NULL as nothing.
std::string FormatValue(const Variant& value);

class ResultWriter {
public:
    ResultWriter(std::ostream& out, OutputFormat format) : out_(out), format_(format) {}

    /// Writes every row of an open cursor as it is read (nothing is held in memory), header
    /// first. Result sets after the first are set apart by an empty line. Returns the number
    /// of rows written.
    long long Write(db::driver::Cursor& cursor);

private:
    void WriteField(const std::string& text, bool first);
    void EndLine();

    std::ostream& out_;
    OutputFormat format_;
    bool wroteOne_ = false;
};

} // namespace korvu::sqltool
