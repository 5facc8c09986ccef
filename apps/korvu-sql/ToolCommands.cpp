/*
 * Tells the tool's commands from SQL by their first words, reads their arguments and answers
 * DESCRIBE from the catalogue. IsToolCommand and ReadToolCommand both cut the text with Words, so
 * they agree on where a word ends, and the second counts on the first having ruled out SQL.
 * Describe collects the columns in memory and hands them to the writer as a cursor, so they come
 * out in the same format as a query's rows.
 */
#include "apps/korvu-sql/ToolCommands.h"

#include "apps/korvu-sql/RowsCursor.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TracedStatement.h"
#include "platform/db/driver/Cursor.h"
#include "platform/db/param/TParams.h"

#include <vector>

namespace korvu::sqltool {
namespace {

// The words of a command line: the first ones split at blanks, the rest as written.
struct Words {
    explicit Words(std::string_view text) : rest(Trim(std::string(text))) {
        // Semicolons and the blanks before them come off in turn: "EXIT ; ;" becomes "EXIT ;" and
        // then "EXIT".
        while (!rest.empty() && rest.back() == ';')
            rest = TrimRight(rest.substr(0, rest.size() - 1));
    }
    // Takes the first word off the front in upper case and leaves the rest in its own letter case,
    // which SET NULL needs for its text. With nothing left it returns an empty word.
    std::string Next() {
        const auto end = rest.find_first_of(" \t\r\n");
        std::string word = UpperCase(rest.substr(0, end));
        rest = end == std::string::npos ? std::string() : Trim(rest.substr(end));
        return word;
    }
    std::string rest;
};

bool IsSetOfTheTool(std::string_view word) {
    return word == "NULL" || word == "HEADING";
}

// Takes off one pair of equal quotes, so SET NULL ' - ' keeps its blanks. A lone quote is shorter
// than a pair and stays.
std::string Unquoted(const std::string& text) {
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
        text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

struct ColumnRow {
    std::string owner;
    std::string name;
    bool takesNull = true;
    std::string type;
};

// VARCHAR2(60), NUMBER(4), NUMBER(15,4), DATE: the type as a table definition writes it.
std::string TypeText(const Variant* row) {
    // The indexes follow the SELECT list in ReadColumns: 3 type, 4 length, 5 precision, 6 scale. A
    // change to that list must be made here too.
    std::string type = row[3].IsNullOrEmpty() ? std::string() : row[3].AsString();
    if (!row[4].IsNullOrEmpty())
        return type + "(" + FormatValue(row[4]) + ")";
    if (!row[5].IsNullOrEmpty()) {
        // A missing or zero scale is left out: precision 15 with scale 4 gives (15,4), precision 4
        // with scale 0 gives (4).
        const std::string scale = row[6].IsNullOrEmpty() ? "0" : FormatValue(row[6]);
        return type + "(" + FormatValue(row[5]) + (scale == "0" ? "" : "," + scale) + ")";
    }
    return type;
}

std::vector<ColumnRow> ReadColumns(db::driver::Connection& connection, const std::string& owner,
                                   const std::string& table) {
    db::TParams params;
    params.CreateParam("TABELA", db::ftString).SetAsString(table);
    std::string sql = "SELECT OWNER, COLUMN_NAME, NULLABLE, DATA_TYPE, DATA_LENGTH, "
                      "DATA_PRECISION, DATA_SCALE FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = :TABELA";
    // The condition and its parameter are added together, so the statement has no :DONO without a
    // value.
    if (!owner.empty()) {
        sql += " AND OWNER = :DONO";
        params.CreateParam("DONO", db::ftString).SetAsString(owner);
    }
    sql += " ORDER BY OWNER, COLUMN_ID";
    const auto cursor = db::OpenTracedAsHeld(connection, sql, params);
    std::vector<ColumnRow> columns;
    // One place for each of the seven selected columns. The row is reused by every Fetch, so its
    // values are copied out before the next one.
    Variant row[7];
    while (cursor->Fetch(row))
        columns.push_back({row[0].AsString(), row[1].AsString(),
                           row[2].IsNullOrEmpty() || row[2].AsString() != "N", TypeText(row)});
    return columns;
}

} // namespace

bool IsToolCommand(std::string_view text) {
    Words words(text);
    const std::string first = words.Next();
    if (first == "DESCRIBE" || first == "DESC" || first == "EXIT" || first == "QUIT")
        return true;
    // The second word is read only after SET; a bare SET yields an empty word and counts as SQL.
    return first == "SET" && IsSetOfTheTool(words.Next());
}

std::optional<ToolCommand> ReadToolCommand(std::string_view text) {
    if (!IsToolCommand(text))
        return std::nullopt;
    // IsToolCommand used up its own copy of the words, so reading starts again from the front.
    Words words(text);
    const std::string first = words.Next();
    if (first == "EXIT" || first == "QUIT")
        return ToolCommand{ToolCommand::Kind::Exit, {}};
    if (first == "DESCRIBE" || first == "DESC") {
        if (words.rest.empty())
            throw EDatabaseError("DESCRIBE needs the name of a table or view: DESCRIBE "
                                 "SCHEMA.NAME");
        return ToolCommand{ToolCommand::Kind::Describe, words.rest};
    }
    // Only SET NULL and SET HEADING get this far. SET NULL without a text gives an empty argument,
    // which writes NULL as nothing again.
    if (words.Next() == "NULL")
        return ToolCommand{ToolCommand::Kind::SetNull, Unquoted(words.rest)};
    const std::string value = UpperCase(words.rest);
    if (value != "ON" && value != "OFF")
        throw EDatabaseError("SET HEADING takes ON or OFF");
    return ToolCommand{ToolCommand::Kind::SetHeading, value};
}

void Describe(db::driver::Connection& connection, const std::string& name, ResultWriter& writer) {
    // Double quotes are dropped and the name is put in upper case, so korvu_mat."Material" is
    // looked up as KORVU_MAT.MATERIAL.
    std::string plain;
    for (const char c : name)
        if (c != '"')
            plain += c;
    plain = AnsiUpperCase(Trim(plain));
    const auto dot = plain.find('.');
    // Without a dot the owner stays empty, which makes ReadColumns search every schema that the
    // catalogue view shows.
    const std::string owner = dot == std::string::npos ? std::string() : plain.substr(0, dot);
    const std::string table = dot == std::string::npos ? plain : plain.substr(dot + 1);

    const std::vector<ColumnRow> columns = ReadColumns(connection, owner, table);
    // No columns found is taken as no such table; past this check, columns.front() can be used.
    if (columns.empty())
        throw EDatabaseError("ORA-04043: object " + plain + " does not exist");
    std::string owners = columns.front().owner;
    for (const ColumnRow& column : columns)
        if (column.owner != columns.front().owner && owners.find(column.owner) == std::string::npos)
            owners += ", " + column.owner;
    if (owners != columns.front().owner)
        throw EDatabaseError(table + " is in more than one schema (" + owners +
                             "); name one: DESCRIBE SCHEMA." + table);

    std::vector<std::vector<Variant>> rows;
    for (const ColumnRow& column : columns)
        rows.push_back({Variant(column.name),
                        column.takesNull ? Variant::Null() : Variant(std::string("NOT NULL")),
                        Variant(column.type)});
    // Each row must hold a value for each of these three titles, in this order, because RowsCursor
    // reads rows by the position of the title.
    RowsCursor cursor({"Name", "Null?", "Type"}, std::move(rows));
    writer.Write(cursor);
}

} // namespace korvu::sqltool
