/*
 * Walks a program's arguments once, left to right, and hands each option's value to the function
 * its table entry holds. The database options are entries of this kind: their functions check a
 * value and store it in the DatabaseOptions they were built with, so a refused value leaves its
 * field as it was. An error leaves the walk as a UsageError at once, with the options before it
 * already applied.
 */
#include "apps/common/CommandLine.h"

#include "platform/core/Strings.h"
#include "platform/db/drivers/postgres/PgDriver.h"

#include <algorithm>

namespace korvu::apps {
namespace {

// The result points into `table` and is good only as long as the table is; null means that no
// entry has the name. If two entries share a name, the first one wins.
const Option* FindOption(std::span<const Option> table, const std::string& name) {
    for (const Option& option : table)
        if (std::find(option.names.begin(), option.names.end(), name) != option.names.end())
            return &option;
    return nullptr;
}

void ReadDriver(DatabaseOptions& into, const std::string& given) {
    // " Postgres " is stored as "POSTGRES", while the error message quotes the text as it was
    // given.
    const std::string driver = UpperCase(Trim(given));
    if (driver != "SQLITE" && driver != "POSTGRES")
        throw UsageError("--driver expects sqlite or postgres, not '" + given + "'");
    into.driver = driver;
}

void ReadDatabase(DatabaseOptions& into, const std::string& database) {
    if (database.empty())
        throw UsageError("--db needs a database (a file, or a PostgreSQL server)");
    if (db::postgres::ServerNameHoldsPassword(database))
        throw UsageError("--db must not hold a password (every user of this machine can read a "
                         "command line): put it in ~/.pgpass or in the PASSWORD of the "
                         "settings file ~/.config/korvu/korvu.conf");
    into.database = database;
}

void ReadUser(DatabaseOptions& into, const std::string& given) {
    const std::string user = Trim(given);
    if (user.empty())
        throw UsageError("--user needs a user name");
    into.user = user;
}

} // namespace

void ReadOptions(std::span<const std::string> arguments, std::span<const Option> table) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // Kept apart from an empty string: "--db=" has a joined, empty value, "--db" has none yet.
        std::optional<std::string> joined;
        if (name.starts_with("--")) {
            // Only the first "=" splits, so "--db=host=db1 dbname=korvu" gives "--db" and
            // "host=db1 dbname=korvu".
            if (const auto equals = name.find('='); equals != std::string::npos) {
                joined = name.substr(equals + 1);
                name.erase(equals);
            }
        }
        const Option* option = FindOption(table, name);
        if (option == nullptr)
            throw UsageError("unknown option '" + name + "'");
        if (!option->takesValue) {
            if (joined)
                throw UsageError(name + " takes no value");
            option->apply("", name);
            continue;
        }
        if (!joined && i + 1 >= arguments.size())
            throw UsageError(name + " needs a value");
        // Taking the next argument also steps `i` over it: in "--db a.db --help" `i` goes from 0
        // to 1, and the loop reads the next name at 2.
        option->apply(joined ? *joined : arguments[++i], name);
    }
}

std::vector<Option> DatabaseOptionTable(DatabaseOptions& into) {
    return {
        {{"--driver"},
         true,
         [&into](const std::string& v, const std::string&) { ReadDriver(into, v); }},
        {{"--db"},
         true,
         [&into](const std::string& v, const std::string&) { ReadDatabase(into, v); }},
        {{"--user"},
         true,
         [&into](const std::string& v, const std::string&) { ReadUser(into, v); }},
        {{"--help", "-h"},
         false,
         [&into](const std::string&, const std::string&) { into.help = true; }},
        {{"--version"},
         false,
         [&into](const std::string&, const std::string&) { into.version = true; }},
    };
}

std::string VersionText(const std::string& program) {
    return program + " " + KORVU_VERSION + "\n";
}

std::string UsageErrorText(const std::string& program, const std::string& message) {
    return program + ": " + message + "\nTry '" + program + " --help' for more information.\n";
}

} // namespace korvu::apps
