#include "platform/db/drivers/postgres/PgErrors.h"

#include "platform/db/driver/Connection.h"
#include "platform/db/driver/UnknownNames.h"

#include "platform/core/Strings.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>

namespace korvu::db::postgres {
namespace {

std::string Field(const pg_result* result, int code) {
    const char* value = PQresultErrorField(result, code);
    return value ? value : "";
}

// Characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// SCHEMA.NAME, the way the Oracle dialect names a constraint.
std::string QualifiedName(const pg_result* result, int nameField) {
    const std::string schema = Field(result, PG_DIAG_SCHEMA_NAME);
    const std::string name = UpperCase(Field(result, nameField));
    return schema.empty() ? name : UpperCase(schema) + "." + name;
}

std::string ColumnPath(const std::string& schema, const std::string& table,
                       const std::string& column) {
    std::string path;
    if (!schema.empty())
        path += "\"" + UpperCase(schema) + "\".";
    return path + "\"" + UpperCase(table) + "\".\"" + UpperCase(column) + "\"";
}

// The limit in "value too long for type character varying(6)"; 0 when there is none.
int LimitInMessage(const std::string& message) {
    const auto open = message.rfind('(');
    return open == std::string::npos ? 0 : std::atoi(message.c_str() + open + 1);
}

std::string ValueTooLarge(const pg_result* result, const FailureContext& context) {
    for (const FailureContext::AssignedText& value : context.assigned) {
        const std::size_t length = CharacterCount(value.text);
        if (value.maxLength > 0 && length > static_cast<std::size_t>(value.maxLength))
            return "ORA-12899: value too large for column " +
                   ColumnPath(context.schema, context.table, value.column) +
                   " (actual: " + std::to_string(length) +
                   ", maximum: " + std::to_string(value.maxLength) + ")";
    }
    const std::string primary = Field(result, PG_DIAG_MESSAGE_PRIMARY);
    const int limit = LimitInMessage(primary);
    const std::string* column = nullptr;
    for (const auto& [name, maxLength] : context.limits)
        if (maxLength == limit) {
            if (column)
                return primary;
            column = &name;
        }
    if (!column || limit <= 0)
        return primary;
    return "ORA-12899: value too large for column " +
           ColumnPath(context.schema, context.table, *column) +
           " (maximum: " + std::to_string(limit) + ")";
}

std::string ServerMessage(const pg_result* result) {
    std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        message = PQresultErrorMessage(result);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        return message;
    }
    if (const std::string detail = Field(result, PG_DIAG_MESSAGE_DETAIL); !detail.empty())
        message += "\n" + detail;
    return message;
}

} // namespace

std::string ErrorCode(const pg_result* result) {
    return Field(result, PG_DIAG_SQLSTATE);
}

std::string FailureMessage(const pg_result* result, const FailureContext& context) {
    using Action = FailureContext::Action;
    const std::string code = ErrorCode(result);
    if (code == "23505")
        return "ORA-00001: unique constraint (" + QualifiedName(result, PG_DIAG_CONSTRAINT_NAME) +
               ") violated";
    if (code == "23502") {
        const std::string path =
            ColumnPath(Field(result, PG_DIAG_SCHEMA_NAME), Field(result, PG_DIAG_TABLE_NAME),
                       Field(result, PG_DIAG_COLUMN_NAME));
        return context.action == Action::Update
                   ? "ORA-01407: cannot update (" + path + ") to NULL"
                   : "ORA-01400: cannot insert NULL into (" + path + ")";
    }
    if (code == "23503") {
        const std::string name = QualifiedName(result, PG_DIAG_CONSTRAINT_NAME);
        // The server names the table that holds the key: another than the one changed, the
        // change took a parent key its rows name.
        const bool childFound = context.action == Action::Delete ||
                                (context.action == Action::Update && !context.table.empty() &&
                                 !SameText(Field(result, PG_DIAG_TABLE_NAME), context.table));
        return childFound
                   ? "ORA-02292: integrity constraint (" + name + ") violated - child record found"
                   : "ORA-02291: integrity constraint (" + name +
                         ") violated - parent key not found";
    }
    if (code == "23514")
        return "ORA-02290: check constraint (" + QualifiedName(result, PG_DIAG_CONSTRAINT_NAME) +
               ") violated";
    if (code == "22001")
        return ValueTooLarge(result, context);
    if (code == "25006" && context.readOnlyQuery)
        return driver::Connection::kRefusedWrite;
    // A relation or column the server does not know: "relation "korvu_mat.x" does not exist",
    // "column "x" does not exist", "column d.x does not exist".
    if (code == "42P01") {
        const std::string primary = Field(result, PG_DIAG_MESSAGE_PRIMARY);
        if (const auto name = driver::NameAfter(primary, "relation "))
            return driver::TableOrViewDoesNotExist(*name);
    }
    if (code == "42703") {
        const std::string primary = Field(result, PG_DIAG_MESSAGE_PRIMARY);
        if (const auto name = driver::NameAfter(primary, "column "))
            return driver::InvalidIdentifier(*name);
    }
    if (code == "57014")
        return driver::Connection::kTimedOut;
    if (code == "22012")
        return "ORA-01476: divisor is equal to zero";
    if (code == "22P02") {
        const std::string primary = Field(result, PG_DIAG_MESSAGE_PRIMARY);
        // A statement's own failure (RaiseText): the message is the text read as an integer.
        const std::size_t raised = primary.find("type integer: \"ORA-");
        if (raised != std::string::npos && primary.back() == '"')
            return primary.substr(raised + 15, primary.size() - raised - 16);
        if (primary.find("type numeric") != std::string::npos)
            return "ORA-01722: invalid number";
    }
    if (code == "40P01")
        return "ORA-00060: deadlock detected while waiting for resource";
    if (code == "55P03")
        return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    return ServerMessage(result);
}

} // namespace korvu::db::postgres
