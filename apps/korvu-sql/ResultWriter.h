#pragma once
// Writes the rows of a query for people and for scripts: a header line with the column names,
// then one line per row, NULL as an empty field. Tab-separated by default (a tab, line break,
// carriage return or backslash inside a value is written \t, \n, \r, \\, and every other
// control character, and each byte that is not well-formed UTF-8, as \xhh, so that no value
// can drive the terminal), or CSV (RFC 4180: values as they are, quoted where they hold a comma,
// quote or line break, lines ended by CR LF), or, for a person at a terminal, aligned columns
// under their titles with a rule below them and the count of rows after them (values escaped as
// in tab-separated text, numbers to the right).

#include "platform/core/Variant.h"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::db::driver {
class Cursor;
}

namespace korvu::sqltool {

enum class OutputFormat { TabSeparated, Csv, Aligned };

/// What can be set about the rows written, whatever the format.
struct ResultStyle {
    /// The text a NULL value is written as (nothing unless set).
    std::string nullText;
    /// Whether the titles come first (aligned: with their rule and the count of rows after the
    /// rows); without, only the rows are written.
    bool heading = true;
};

/// The columns a text takes on a terminal: 2 for a wide East Asian character, 0 for a
/// combining mark, 1 for any other character (and for each byte that is not UTF-8).
std::size_t DisplayWidth(std::string_view text);

/// A value as the tool writes it, before field quoting: an integer as held, other numbers in
/// plain decimal notation with the fewest digits that read back as the same number ("." before
/// the decimals, no grouping, no exponent), dates dd/mm/yyyy (with hh:nn:ss when the time is not
/// midnight), bytes in hexadecimal, NULL as nothing.
std::string FormatValue(const Variant& value);

class ResultWriter {
public:
    ResultWriter(std::ostream& out, OutputFormat format, ResultStyle style = {})
        : out_(out), format_(format), style_(std::move(style)) {}

    /// The style of the results written from now on.
    ResultStyle& Style() { return style_; }

    /// Writes every row of an open cursor as it is read, header first. Tab-separated and CSV
    /// rows are written one by one (nothing is held in memory); aligned ones a thousand at a
    /// time, each thousand's columns as wide as the widest value seen so far. Result sets
    /// after the first are set apart by an empty line. Returns the number of rows written.
    long long Write(db::driver::Cursor& cursor);

private:
    struct Cell {
        std::string text;
        bool number = false;
    };
    long long WriteDelimited(db::driver::Cursor& cursor);
    long long WriteAligned(db::driver::Cursor& cursor);
    void WriteAlignedRows(const std::vector<std::vector<Cell>>& rows,
                          const std::vector<std::size_t>& widths);
    std::string Text(const Variant& value) const;
    void WriteField(const std::string& text, bool first);
    void EndLine();

    std::ostream& out_;
    OutputFormat format_;
    ResultStyle style_;
    bool wroteOne_ = false;
};

} // namespace korvu::sqltool
