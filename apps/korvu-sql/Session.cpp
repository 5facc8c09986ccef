/*
 * Opens one database from the command-line options and passes each text it is given either to a
 * tool command or to the engine. The text overload of Execute binds the --param values and then
 * hands over to the query overload, which does the running for both. Rows and descriptions go
 * through the one writer, so a SET NULL or SET HEADING changes the results written after it.
 * Wording uses the same connection to reword a failure.
 */
#include "apps/korvu-sql/Session.h"

#include "apps/korvu-sql/ParameterValue.h"
#include "apps/korvu-sql/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TracedStatement.h"
#include "platform/db/driver/Cursor.h"
#include "server/PostgresServer.h"

#include <cctype>
#include <cstdlib>

namespace korvu::sqltool {
namespace {

void PreparePostgres(db::TDatabase& database, std::ostream& err) {
    db::driver::Connection& connection = database.Connection();
    // Checked before anything is created, so a database that already holds the schemas is refused
    // as it stands.
    if (server::HoldsPostgresSchema(connection))
        throw Exception("the database already holds the module's schemas; --init only fills a "
                        "new database");
    server::CreatePostgresSchema(connection);
    server::LoadPostgresDemoData(connection);
    err << "korvu-sql: created the schemas and the demo data in the PostgreSQL database\n";
}

// "ORA-00942" when the message starts with a code of the dialect.
std::string DialectCode(const std::string& message) {
    // "ORA-" fills positions 0 to 3, the digits 4 to 8 and the colon 9, hence the least length of
    // 10. "ORA-942: x" has no colon at 9 and gives an empty code.
    if (message.size() < 10 || !message.starts_with("ORA-") || message[9] != ':')
        return {};
    for (std::size_t i = 4; i < 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(message[i])))
            return {};
    return message.substr(0, 9);
}

} // namespace

// The options are held by reference and read again by each typed statement, so they must outlive
// the session.
Session::Session(const Options& options, const std::string& path, OutputFormat format,
                 std::ostream& out, std::ostream& err)
    : options_(options), writer_(out, format, {options.nullText, options.heading}) {
    database_.SetDatabaseName(kDatabaseName);
    database_.SetDriverName(options.driver);
    database_.Params().SetValue("SERVER NAME", path);
    database_.Params().SetValue("USER NAME", options.user);
    if (const char* password = std::getenv("KORVU_PASSWORD"); password && *password)
        database_.Params().SetValue("PASSWORD", password);
    database_.Open();
    if (OnPostgres(options) && options.init)
        PreparePostgres(database_, err);
}

bool Session::Execute(db::TQuery& query) {
    db::driver::Connection& connection = database_.Connection();
    // Tool commands are picked out before the engine sees the text; one written wrongly throws
    // here.
    if (const std::optional<ToolCommand> command = ReadToolCommand(query.Text())) {
        switch (command->kind) {
        case ToolCommand::Kind::Exit:
            return false;
        case ToolCommand::Kind::Describe:
            Describe(connection, command->argument, writer_);
            break;
        case ToolCommand::Kind::SetNull:
            writer_.Style().nullText = command->argument;
            break;
        case ToolCommand::Kind::SetHeading:
            // ReadToolCommand lets only "ON" or "OFF" through, in upper case, so not "ON" means
            // off.
            writer_.Style().heading = command->argument == "ON";
            break;
        }
        return true;
    }
    if (connection.ReturnsRows(query.Text())) {
        // Rows are written as they are read, so a large result never sits in memory.
        const auto cursor = db::OpenTracedAsHeld(connection, query.Text(), query.Params());
        writer_.Write(*cursor);
    } else {
        query.ExecSQL();
    }
    return true;
}

bool Session::Execute(const std::string& text) {
    db::TQuery query;
    query.SetDatabaseName(kDatabaseName);
    query.SQL().SetText(text);
    // The argument of a tool command is plain text: SET NULL :x needs no --param value.
    if (!IsToolCommand(text)) {
        db::TParams& parameters = query.Params();
        for (int p = 0; p < parameters.Count(); ++p) {
            const std::string& name = parameters[p].Name();
            const ParameterValue* value = nullptr;
            // The search runs to the end of the list, so when a name is given twice the last value
            // counts.
            for (const ParameterValue& given : options_.parameters)
                if (SameText(given.name, name))
                    value = &given;
            if (!value)
                throw EDatabaseError("no value for :" + name + " (start korvu-sql with --param " +
                                     name + "=VALUE)");
            BindParameterValue(parameters[p], *value);
        }
    }
    return Execute(query);
}

// The lookup is itself a query and can fail, for instance after a lost connection; the caller then
// still gets the engine's message.
std::string Session::Wording(const std::string& message) {
    try {
        db::TParams params;
        params.CreateParam("MENSAGEM", db::ftString).SetAsString(message);
        const auto cursor = db::OpenTracedAsHeld(
            database_.Connection(), "SELECT KORVU.PKG_ERRO.MENSAGEM_ERRO(:MENSAGEM) FROM DUAL",
            params);
        Variant wording;
        if (!cursor->Fetch(&wording) || wording.IsNullOrEmpty() || wording.AsString() == message)
            return message;
        // For "ORA-00942: ..." a wording without that code gets "ORA-00942: " put in front, while
        // one that already starts with it is returned unchanged.
        const std::string code = DialectCode(message);
        return code.empty() || DialectCode(wording.AsString()) == code
                   ? wording.AsString()
                   : code + ": " + wording.AsString();
    } catch (const std::exception&) {
        return message;
    }
}

} // namespace korvu::sqltool
