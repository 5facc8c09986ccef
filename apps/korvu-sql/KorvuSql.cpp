#include "apps/korvu-sql/KorvuSql.h"

#include "apps/korvu-sql/CommandLine.h"
#include "apps/korvu-sql/Interactive.h"
#include "apps/korvu-sql/ScriptSplitter.h"
#include "apps/korvu-sql/Session.h"
#include "apps/korvu-sql/UsageError.h"
#include "host/settings/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/sql/SecretMask.h"
#include "server/EmbeddedServer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace korvu::sqltool {
namespace {

std::string ReadSource(const StatementSource& source) {
    if (source.kind == StatementSource::Kind::Text)
        return source.value;
    if (source.value == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(source.value, std::ios::binary);
    if (!file)
        throw Exception("cannot read " + source.value + ": " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        throw Exception("cannot read " + source.value + ": " + std::strerror(errno));
    return text.str();
}

/// One statement to run, with its parameters read from its text.
struct Statement {
    explicit Statement(const std::string& text) {
        query.SetDatabaseName(kDatabaseName);
        query.SQL().SetText(text);
    }
    db::TQuery query;
};

std::vector<std::unique_ptr<Statement>> ReadStatements(const Options& options) {
    std::vector<std::unique_ptr<Statement>> statements;
    for (const StatementSource& source : options.sources)
        for (const std::string& text : SplitStatements(ReadSource(source)))
            statements.push_back(std::make_unique<Statement>(text));
    return statements;
}

/// Gives every statement parameter its --param value; a parameter without one, or a --param
/// that no statement uses, is a wrong command line.
void BindParameters(const std::vector<std::unique_ptr<Statement>>& statements,
                    const std::vector<ParameterValue>& values) {
    std::vector<bool> used(values.size(), false);
    for (std::size_t s = 0; s < statements.size(); ++s) {
        db::TParams& parameters = statements[s]->query.Params();
        for (int p = 0; p < parameters.Count(); ++p) {
            db::TParam& parameter = parameters[p];
            std::size_t v = 0;
            while (v < values.size() && !SameText(values[v].name, parameter.Name()))
                ++v;
            if (v == values.size())
                throw UsageError("statement " + std::to_string(s + 1) + " needs a value for :" +
                                 parameter.Name() + " (--param " + parameter.Name() + "=VALUE)");
            BindParameterValue(parameter, values[v]);
            used[v] = true;
        }
    }
    for (std::size_t v = 0; v < values.size(); ++v)
        if (!used[v])
            throw UsageError("--param " + values[v].name + " is used by no statement");
}

bool HoldsData(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0);
}

/// The database file to work on, created when --init asks for it or when the default demo
/// database is used for the first time.
std::string PrepareDatabaseFile(const Options& options, std::ostream& err) {
    const std::string path = options.databasePath.value_or(DefaultDatabaseFile());
    if (options.init) {
        if (HoldsData(path) || !server::EnsureDemoDatabaseFile(path))
            throw Exception(path + " already exists; --init only creates a new database");
        err << "korvu-sql: created the demo database " << path << '\n';
    } else if (!options.databasePath) {
        if (server::EnsureDemoDatabaseFile(path))
            err << "korvu-sql: created the demo database " << path << '\n';
    } else if (!HoldsData(path)) {
        throw Exception("there is no database at " + path + " (--init creates one)");
    }
    return path;
}

/// Runs the statements in order; the first failure stops the run, reported in the database's
/// wording. An EXIT or QUIT ends the run there.
void Run(const std::vector<std::unique_ptr<Statement>>& statements, Session& session,
         std::size_t& current) {
    for (current = 0; current < statements.size(); ++current) {
        try {
            if (!session.Execute(statements[current]->query))
                break;
        } catch (const std::exception& error) {
            throw Exception(session.Wording(error.what()));
        }
    }
}

} // namespace

int RunKorvuSql(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                Terminal terminal) {
    std::vector<std::unique_ptr<Statement>> statements;
    std::size_t current = 0;
    const auto failed = [&](const std::string& message) {
        err << "korvu-sql: ";
        if (statements.size() > 1 && current < statements.size())
            err << "statement " << current + 1 << ": ";
        // A statement's text may carry a password (SET ROLE ... IDENTIFIED BY); never echo it.
        err << db::MaskStatementSecrets(message) << '\n';
        return 1;
    };
    try {
        const Options options = ParseCommandLine(arguments);
        if (options.help || options.version) {
            out << (options.help ? HelpText() : apps::VersionText("korvu-sql"));
            return out.flush() ? 0 : 1;
        }
        statements = ReadStatements(options);
        const bool interactive =
            terminal.input && terminal.output && options.sources.empty() && !options.init;
        if (statements.empty() && !options.init && !interactive)
            throw UsageError(options.sources.empty()
                                 ? "nothing to run: give -e STATEMENT, -f FILE or --init"
                                 : "the statements given are empty");
        BindParameters(statements, options.parameters);
        current = statements.size();
        const std::string path = OnPostgres(options) ? options.databasePath.value_or("")
                                                     : PrepareDatabaseFile(options, err);
        // A person at a terminal reads aligned columns; a pipe or a file gets tab-separated
        // text, and --csv is CSV wherever it goes.
        const OutputFormat format =
            options.csv ? OutputFormat::Csv
                        : (terminal.output ? OutputFormat::Aligned : OutputFormat::TabSeparated);
        Session session(options, path, format, out, err);
        if (interactive)
            return RunInteractive(session, out, err);
        Run(statements, session, current);
        if (!out.flush())
            return failed("cannot write the rows to the standard output");
        return 0;
    } catch (const UsageError& error) {
        err << apps::UsageErrorText("korvu-sql", error.what());
        return 2;
    } catch (const std::exception& error) {
        out.flush();
        return failed(error.what());
    }
}

} // namespace korvu::sqltool
