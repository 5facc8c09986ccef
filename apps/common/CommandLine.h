#pragma once
// The command line of korvu-host and korvu-sql: each program describes its options in a table
// (names, whether a value follows, what the value does) and ReadOptions walks the arguments by
// it. The options both programs take (--driver, --db, --user, --help) are one table part, with
// their checks, that each program puts into its own table.
//
// An option's value follows it ("--db FILE") or is joined to a long name by "=" ("--db=FILE";
// "--db=" gives an empty value). A usage error is reported as one line and a hint to --help
// (UsageErrorText); the programs then end with exit status 2.

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvu::apps {

/// A command line the program cannot follow; the message says what is wrong, in one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One option of a program's table.
struct Option {
    /// Its names: "--db", or a short and a long one ("-e", "--execute").
    std::vector<std::string> names;
    /// Whether a value follows it; a flag refuses "--flag=VALUE".
    bool takesValue = false;
    /// What the option does: given its value ("" for a flag) and the name it was written with.
    /// Throws UsageError for a value it refuses.
    std::function<void(const std::string& value, const std::string& name)> apply;
};

/// Applies `arguments` (without the program's name) in their order by `table`. Throws
/// UsageError for a name no entry has ("unknown option '--x'"), an option without its value
/// ("--db needs a value"), a value given to a flag ("--csv takes no value"), and whatever an
/// entry's apply throws.
void ReadOptions(std::span<const std::string> arguments, std::span<const Option> table);

/// The options that say where the database is and as whom, as both programs read them.
struct DatabaseOptions {
    /// --driver sqlite|postgres, in upper case ("SQLITE", "POSTGRES").
    std::optional<std::string> driver;
    /// --db DATABASE: the embedded engine's file, or a PostgreSQL server and database (a libpq
    /// connection string or host[:port][/database]). Never empty and never holding a password.
    std::optional<std::string> database;
    /// --user NAME, without the spaces around it; never empty.
    std::optional<std::string> user;
    /// --help, -h
    bool help = false;
    /// --version
    bool version = false;
};

/// The table entries of --driver, --db, --user, --help/-h and --version, filling `into` (which must
/// outlive the table). --driver refuses anything but sqlite and postgres (any letter case);
/// --db refuses an empty value and a connection string that holds a password, pointing to
/// ~/.pgpass and the settings file (a command line is visible to every user of the machine);
/// --user refuses an empty name.
std::vector<Option> DatabaseOptionTable(DatabaseOptions& into);

/// What --version prints: "PROGRAM VERSION\n", the version being the project's.
std::string VersionText(const std::string& program);

/// The lines a program writes to its standard error for a usage error:
/// "PROGRAM: MESSAGE\nTry 'PROGRAM --help' for more information.\n".
std::string UsageErrorText(const std::string& program, const std::string& message);

} // namespace korvu::apps
