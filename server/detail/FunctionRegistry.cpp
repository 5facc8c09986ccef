#include "server/detail/FunctionRegistry.h"

#include "platform/core/Exceptions.h"
#include "server/detail/Sql.h"
#include "server/functions/Contracts.h"

#include <sqlite3.h>

#include <cmath>

namespace korvu::server::detail {
namespace {

struct Registration {
    std::shared_ptr<ServerSession> session;
    ServerFunction body;
};

void Dispatch(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* registration = static_cast<Registration*>(sqlite3_user_data(context));
    try {
        registration->body(context, *registration->session, argc, argv);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void Destroy(void* data) {
    delete static_cast<Registration*>(data);
}

} // namespace

void RegisterFunction(sqlite3* db, std::string_view name,
                      const std::shared_ptr<ServerSession>& session, ServerFunction body) {
    const FunctionContract* contract = FindFunctionContract(name);
    if (!contract)
        throw EDatabaseError("A função " + std::string(name) +
                             " não está na lista das funções do servidor.");
    const std::string sqliteName = SqliteFunctionName(*contract);
    auto* registration = new Registration{session, body};
    // On failure SQLite calls Destroy itself.
    if (sqlite3_create_function_v2(db, sqliteName.c_str(),
                                   static_cast<int>(contract->arguments.size()), SQLITE_UTF8,
                                   registration, Dispatch, nullptr, nullptr, Destroy) != SQLITE_OK)
        throw EDatabaseError("Não foi possível registrar a função " + sqliteName + ": " +
                             sqlite3_errmsg(db));
}

sqlite3* ConnectionOf(sqlite3_context* context) {
    return sqlite3_context_db_handle(context);
}

void ResultFirstValue(sqlite3_context* context, Statement& query) {
    if (query.Step())
        sqlite3_result_value(context, query.Value(0));
    else
        sqlite3_result_null(context);
}

bool IsNull(sqlite3_value* value) {
    return sqlite3_value_type(value) == SQLITE_NULL;
}

std::optional<double> RealArgument(sqlite3_value* value, const char* what) {
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        throw EConvertError(std::string("Valor inválido para ") + what + ": '" +
                            reinterpret_cast<const char*>(sqlite3_value_text(value)) +
                            "' não é um número.");
    }
}

std::optional<long long> IntegerArgument(sqlite3_value* value, const char* what) {
    const auto number = RealArgument(value, what);
    if (!number)
        return std::nullopt;
    return static_cast<long long>(std::llround(*number));
}

std::optional<std::string> TextArgument(sqlite3_value* value) {
    if (IsNull(value))
        return std::nullopt;
    const auto* text = sqlite3_value_text(value);
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_value_bytes(value)));
}

} // namespace korvu::server::detail
