#include "platform/db/drivers/postgres/PgDriver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/drivers/postgres/PgConnection.h"
#include "platform/db/drivers/postgres/PgExchange.h"

#include <algorithm>
#include <libpq-fe.h>

#include <vector>

namespace korvu::db::postgres {
namespace {

// Session settings the driver reads and writes values by: UTF-8 text, ISO dates, every digit
// of a float.
constexpr const char* kSessionOptions =
    "-c DateStyle=ISO,YMD -c IntervalStyle=postgres -c extra_float_digits=3";

bool IsConnectionString(const std::string& text) {
    return text.find('=') != std::string::npos || text.rfind("postgresql://", 0) == 0 ||
           text.rfind("postgres://", 0) == 0;
}

// The role USER NAME stands for. The system writes its users in capitals (LCOSTA) and
// PostgreSQL folds an unquoted name to lower case, so the name is folded as the server folds
// it; a name in double quotes is taken as written.
std::string RoleName(const std::string& user) {
    if (user.size() >= 2 && user.front() == '"' && user.back() == '"')
        return user.substr(1, user.size() - 2);
    std::string role = user;
    for (char& c : role)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return role;
}

// Where a failed connection was going, without anything secret.
std::string Destination(pg_conn* connection) {
    std::string where;
    const char* host = connection ? PQhost(connection) : nullptr;
    const char* database = connection ? PQdb(connection) : nullptr;
    if (host && *host)
        where += host;
    if (database && *database)
        where += (where.empty() ? "" : "/") + std::string(database);
    return where.empty() ? "" : " " + where;
}

class PgDriver : public driver::Driver {
public:
    std::string Name() const override { return "POSTGRES"; }

    std::unique_ptr<driver::Connection> Connect(const TStringList& params) override {
        const ServerAddress address = ParseServerName(Trim(params.Value("SERVER NAME")));
        const std::string user = Trim(params.Value("USER NAME"));
        const std::string password = params.Value("PASSWORD");
        // libpq reads the values where they are: every one stays alive until it connected.
        std::vector<std::pair<const char*, std::string>> settings;
        const auto add = [&](const char* key, std::string value) {
            if (!value.empty())
                settings.emplace_back(key, std::move(value));
        };
        // A connection string comes first, so the settings after it take precedence.
        add("dbname", address.connectionString);
        add("host", address.host);
        add("port", address.port);
        add("dbname", address.database);
        add("user", RoleName(user));
        add("password", password);
        add("client_encoding", "UTF8");
        // A lock another workstation holds is waited for as long as a person would wait.
        const auto lockTimeout =
            static_cast<long long>(driver::LockTimeoutSeconds(params) * 1000 + 0.5);
        // No statement keeps the server busy without end (a criterion a user wrote).
        const auto statementTimeout = std::max<long long>(
            1, static_cast<long long>(driver::StatementTimeoutSeconds(params) * 1000 + 0.5));
        add("options", std::string(kSessionOptions) +
                           " -c lock_timeout=" + std::to_string(lockTimeout > 0 ? lockTimeout : 1) +
                           " -c statement_timeout=" + std::to_string(statementTimeout));
        add("fallback_application_name", "korvu");
        std::vector<const char*> keys;
        std::vector<const char*> values;
        for (const auto& [key, value] : settings) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        pg_conn* connection = PQconnectdbParams(keys.data(), values.data(), 1);
        if (!connection || PQstatus(connection) != CONNECTION_OK) {
            const std::string message = "Cannot connect to the PostgreSQL server" +
                                        Destination(connection) + ": " +
                                        ConnectionMessage(connection);
            PQfinish(connection);
            throw EDatabaseError(message);
        }
        return std::make_unique<PgConnection>(connection);
    }
};

const bool registered = [] {
    driver::RegisterDriver(std::make_shared<PgDriver>());
    return true;
}();

PgConnection& Of(driver::Connection& connection) {
    auto* postgres = dynamic_cast<PgConnection*>(&connection);
    if (!postgres)
        throw EDatabaseError("The connection is not a PostgreSQL connection");
    return *postgres;
}

} // namespace

ServerAddress ParseServerName(const std::string& serverName) {
    ServerAddress address;
    if (serverName.empty())
        return address;
    if (IsConnectionString(serverName)) {
        address.connectionString = serverName;
        return address;
    }
    std::string hostPort = serverName;
    if (const auto slash = serverName.find('/'); slash != std::string::npos) {
        hostPort = serverName.substr(0, slash);
        address.database = serverName.substr(slash + 1);
    }
    if (const auto colon = hostPort.rfind(':'); colon != std::string::npos) {
        address.port = hostPort.substr(colon + 1);
        hostPort.resize(colon);
    }
    address.host = hostPort;
    return address;
}

std::string ServerNameWithoutPassword(const std::string& serverName) {
    if (!IsConnectionString(serverName))
        return serverName;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(serverName.c_str(), &error);
    PQfreemem(error);
    if (!options)
        return "(a connection string that cannot be read)";
    std::string shown;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val || !*option->val || std::string(option->keyword) == "password")
            continue;
        std::string value;
        for (const char* c = option->val; *c; ++c) {
            if (*c == '\\' || *c == '\'')
                value += '\\';
            value += *c;
        }
        shown += (shown.empty() ? "" : " ") + std::string(option->keyword) + "='" + value + "'";
    }
    PQconninfoFree(options);
    return shown;
}

bool ServerNameHoldsPassword(const std::string& serverName) {
    if (!IsConnectionString(serverName))
        return false;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(serverName.c_str(), &error);
    PQfreemem(error);
    bool holds = false;
    for (PQconninfoOption* option = options; option && option->keyword; ++option)
        holds =
            holds || (std::string(option->keyword) == "password" && option->val && *option->val);
    PQconninfoFree(options);
    return holds;
}

pg_conn* NativeHandle(driver::Connection& connection) {
    auto* postgres = dynamic_cast<PgConnection*>(&connection);
    return postgres ? postgres->Native() : nullptr;
}

void RunScript(driver::Connection& connection, const std::string& script) {
    Of(connection).RunScript(script);
}

std::vector<std::vector<std::string>> QueryRows(driver::Connection& connection,
                                                const std::string& sql) {
    return Of(connection).QueryRows(sql);
}

void CopyIn(driver::Connection& connection, const std::string& command, const std::string& rows) {
    Of(connection).CopyIn(command, rows);
}

std::uint64_t RoundTrips(driver::Connection& connection) {
    auto* postgres = dynamic_cast<PgConnection*>(&connection);
    return postgres ? postgres->RoundTrips() : 0;
}

} // namespace korvu::db::postgres
