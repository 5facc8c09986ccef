#include "apps/korvu-sql/CommandLine.h"

#include "apps/korvu-sql/UsageError.h"
#include "host/Settings.h"
#include "platform/core/Strings.h"

#include <utility>

namespace korvu::sqltool {
namespace {

/// The value of an option given as "--name VALUE" or "--name=VALUE".
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string> arguments) : arguments_(arguments) {}

    bool AtEnd() const { return index_ >= arguments_.size(); }

    /// The next option's name; an inline "=VALUE" is kept for Value().
    std::string NextOption() {
        std::string argument = arguments_[index_++];
        inlineValue_.reset();
        if (argument.starts_with("--")) {
            if (const auto equals = argument.find('='); equals != std::string::npos) {
                inlineValue_ = argument.substr(equals + 1);
                argument.erase(equals);
            }
        }
        return argument;
    }

    std::string Value(const std::string& option) {
        if (inlineValue_)
            return *std::exchange(inlineValue_, std::nullopt);
        if (AtEnd())
            throw UsageError(option + " needs a value");
        return arguments_[index_++];
    }

    void RefuseValue(const std::string& option) const {
        if (inlineValue_)
            throw UsageError(option + " takes no value");
    }

private:
    std::span<const std::string> arguments_;
    std::size_t index_ = 0;
    std::optional<std::string> inlineValue_;
};

std::string DefaultPathForHelp() {
    try {
        return DefaultDatabaseFile();
    } catch (const std::exception&) {
        return "<data folder>/korvu/korvu-demo.db (the home folder is not known)";
    }
}

} // namespace

Options ParseCommandLine(std::span<const std::string> arguments) {
    Options options;
    bool userGiven = false;
    ArgumentReader reader(arguments);
    while (!reader.AtEnd()) {
        const std::string option = reader.NextOption();
        if (option == "--db") {
            options.databasePath = reader.Value(option);
            if (options.databasePath->empty())
                throw UsageError("--db needs a database (a file, or a PostgreSQL server)");
        } else if (option == "--driver") {
            const std::string given = reader.Value(option);
            const std::string driver = UpperCase(Trim(given));
            if (driver != "SQLITE" && driver != "POSTGRES")
                throw UsageError("--driver expects sqlite or postgres, not '" + given + "'");
            options.driver = driver;
        } else if (option == "--user") {
            userGiven = true;
            options.user = Trim(reader.Value(option));
            if (options.user.empty())
                throw UsageError("--user needs a user name");
        } else if (option == "--init") {
            reader.RefuseValue(option);
            options.init = true;
        } else if (option == "-e" || option == "--execute") {
            options.sources.push_back({StatementSource::Kind::Text, reader.Value(option)});
        } else if (option == "-f" || option == "--file") {
            options.sources.push_back({StatementSource::Kind::File, reader.Value(option)});
        } else if (option == "--param") {
            ParameterValue value = ParseParameterValue(reader.Value(option));
            for (const ParameterValue& earlier : options.parameters)
                if (SameText(earlier.name, value.name))
                    throw UsageError("--param " + value.name + " is given twice");
            options.parameters.push_back(std::move(value));
        } else if (option == "--csv") {
            reader.RefuseValue(option);
            options.format = OutputFormat::Csv;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    if (!userGiven && !OnPostgres(options))
        options.user = kDefaultEmbeddedUser;
    return options;
}

std::string HelpText() {
    return std::string(
               R"(Usage: korvu-sql [--driver sqlite|postgres] [--db DATABASE] [--user NAME] [--init]
                 [-e STATEMENT]... [-f FILE] [--param NAME[:TYPE]=VALUE]... [--csv]

Runs SQL statements on a database of the purchase-requisition module through the same
data-access engine the module uses: statements are written in Oracle's dialect (DUAL,
SYSDATE, NVL, DECODE, (+) joins, schema.package.function calls, sequence.NEXTVAL,
anonymous blocks BEGIN ... END;) with :NAME parameters.

Options:
  --driver NAME    the engine: sqlite (the embedded database, the default) or postgres (a
                   PostgreSQL server).
  --db DATABASE    sqlite: the database file. Without it, the demo database in the user's data
                   folder is used, created on first use:
                   )") +
           DefaultPathForHelp() + R"(
                   postgres: the server and database, as a libpq connection string
                   ("host=db1 dbname=korvu", "postgresql://db1/korvu") or as
                   host[:port][/database] ("db1:5432/korvu"); without it, libpq's defaults
                   (PGHOST, PGDATABASE, the local server). The password comes from
                   KORVU_PASSWORD, or from libpq's own PGPASSWORD and ~/.pgpass.
  --user NAME      the database user the statements run as (USER in SQL; sqlite's default
                   is )" +
           kDefaultEmbeddedUser + R"(, postgres's libpq's default).
  --init           sqlite: creates a new database at PATH (or the default path) with the
                   schema and the demo data; refuses a file that already exists.
                   postgres: creates the schemas and the demo data in DATABASE, which must not
                   hold them yet (a new database; the user needs the right to create schemas).
                   With no statement to run, korvu-sql stops there.
  -e STATEMENT     a statement to run; may be given several times.
  -f FILE          a script of statements ("-" reads the standard input). A statement ends
                   with ";" or with a line holding only "/"; a block ends with its "END;".
                   Statements run in the order given, -e and -f alike.
  --param NAME=VALUE         binds :NAME as text (an empty text is NULL, as in Oracle)
  --param NAME:text=VALUE    the same
  --param NAME:int=VALUE     a whole number
  --param NAME:float=VALUE   a number; "." or "," before the decimals
  --param NAME:date=VALUE    a date, dd/mm/yyyy, optionally with " hh:nn" or " hh:nn:ss"
  --param NAME:blob=VALUE    the bytes of VALUE
  --param NAME:null          NULL
                   Every parameter of every statement needs a value, and every --param must
                   be used by some statement; names are matched without regard to case.
  --csv            writes rows as CSV (RFC 4180) instead of tab-separated text.
  -h, --help       shows this text.

Output: each statement that returns rows prints a header line with the column names, then
one line per row, fields separated by tabs (or commas with --csv); NULL is an empty field.
Tab-separated values write a tab, line break, carriage return and backslash inside a value as
\t, \n, \r and \\, and any other control character, or byte that is not UTF-8, as \xhh.
An integer the database holds is printed exactly as held; other numbers in plain decimals,
with "." before the decimals and as few digits as give the same number back (no exponent).
Dates read dd/mm/yyyy (with hh:nn:ss when the time is not midnight) and BLOB values are
written in hexadecimal. The rows of a second query follow after an empty line. Statements
that return no rows print nothing.

Each statement commits on its own when it succeeds. The first failure stops the run: the
engine's message is printed on the standard error and the exit status is 1. Later statements
do not run; earlier ones stay done.

Exit status: 0 when everything ran, 1 when the database refused something, 2 when the
command line is wrong (nothing has run then).

Examples:
  korvu-sql --init --db /tmp/demo.db
  korvu-sql --driver postgres --db "host=localhost dbname=korvu" --user msilva --init
  korvu-sql -e "SELECT NUMERO_SOLICITACAO, MATERIAL, APROVADO FROM korvu_mat.v_solicitacao_compra_aberto"
  korvu-sql --param empresa:int=1 -e "SELECT RAZAO_SOCIAL FROM korvu_fis.empresa WHERE codigo_empresa = :empresa"
  korvu-sql -e "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(3); END;" -e "SELECT KORVU.PKG_KORVU.GET_EMPRESA FROM DUAL"
)";
}

} // namespace korvu::sqltool
