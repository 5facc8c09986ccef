#include "apps/korvu-sql/CommandLine.h"

#include "apps/korvu-sql/UsageError.h"
#include "host/settings/Settings.h"
#include "platform/core/Strings.h"

#include <utility>
#include <vector>

namespace korvu::sqltool {
namespace {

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
    apps::DatabaseOptions database;
    std::vector<apps::Option> table = apps::DatabaseOptionTable(database);
    using Value = const std::string&;
    const auto source = [&options](StatementSource::Kind kind) {
        return [&options, kind](Value v, Value) { options.sources.push_back({kind, v}); };
    };
    table.insert(table.end(),
                 {
                     {{"--init"}, false, [&](Value, Value) { options.init = true; }},
                     {{"-e", "--execute"}, true, source(StatementSource::Kind::Text)},
                     {{"-f", "--file"}, true, source(StatementSource::Kind::File)},
                     {{"--param"},
                      true,
                      [&](Value v, Value) {
                          ParameterValue value = ParseParameterValue(v);
                          for (const ParameterValue& earlier : options.parameters)
                              if (SameText(earlier.name, value.name))
                                  throw UsageError("--param " + value.name + " is given twice");
                          options.parameters.push_back(std::move(value));
                      }},
                     {{"--csv"},
                      false,
                      [&](Value, Value) {
                          options.format = OutputFormat::Csv;
                          options.csv = true;
                      }},
                     {{"--null"}, true, [&](Value v, Value) { options.nullText = v; }},
                     {{"--no-heading"}, false, [&](Value, Value) { options.heading = false; }},
                 });
    apps::ReadOptions(arguments, table);
    options.driver = database.driver.value_or("SQLITE");
    options.databasePath = database.database;
    options.user = database.user.value_or(OnPostgres(options) ? "" : kDefaultEmbeddedUser);
    options.help = database.help;
    options.version = database.version;
    return options;
}

std::string HelpText() {
    return std::string(
               R"(Usage: korvu-sql [--driver sqlite|postgres] [--db DATABASE] [--user NAME] [--init]
                 [-e STATEMENT]... [-f FILE] [--param NAME[:TYPE]=VALUE]...
                 [--csv] [--null TEXT] [--no-heading]
       korvu-sql --help | --version

Runs SQL statements on a database of the purchase-requisition module through the same
data-access engine the module uses: statements are written in Oracle's dialect (DUAL,
SYSDATE, NVL, DECODE, (+) joins, schema.package.function calls, sequence.NEXTVAL,
anonymous blocks BEGIN ... END;) with :NAME parameters. Started on a terminal without a
statement to run, it shows a prompt and runs the statements typed (see Interactive below).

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
                   KORVU_PASSWORD, or from libpq's own PGPASSWORD and ~/.pgpass; one
                   written in DATABASE is refused (others can read a command line).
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
  --null TEXT      writes NULL as TEXT (nothing unless given; SET NULL TEXT at the prompt).
  --no-heading     writes the rows without their titles (SET HEADING OFF at the prompt).
  -h, --help       shows this text.
  --version        shows the version.

Output: each statement that returns rows prints a header line with the column names, then
one line per row, fields separated by tabs (or commas with --csv); NULL is an empty field.
On a terminal the rows are aligned in columns under their titles instead, numbers to the
right, followed by their count; tab-separated text stays for pipes and files.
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

Interactive: "SQL> " asks for a statement and "  2  " for its further lines; a statement
ends as in a script, and a "/" alone runs the last one again; Ctrl+C drops the statement
being typed. A failure is reported and the prompt comes back. Tool commands take one
line: DESCRIBE NAME (or DESC) lists the columns of a table or view with their types and
whether they take NULL; SET NULL TEXT and SET HEADING ON|OFF as the options above; EXIT or
QUIT (or Ctrl+D) ends. Lines are edited as in the shell, and Up and Down recall the
statements of this and earlier sessions, kept in $XDG_STATE_HOME/korvu/korvu-sql_history
(~/.local/state/...; private to the user). The tool commands work in scripts too. Oracle's
catalog views ALL_TABLES, ALL_TAB_COLUMNS, ALL_VIEWS and ALL_SEQUENCES answer on both
engines with the system's schema and object names in upper case:
  SELECT TABLE_NAME FROM ALL_TABLES WHERE OWNER = 'KORVU_MAT'

A failure reads as the module shows it: the database's Portuguese wording where it has one,
after the dialect's code when the engine's message has one, alike on both engines (ORA-00942,
a table or view that does not exist; ORA-00904, a column; ORA-00001, a duplicate key;
ORA-01400, a missing value; ORA-02291 and ORA-02292, a foreign key; ORA-02290, a rule;
ORA-12899, a text too long).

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
