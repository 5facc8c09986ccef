#pragma once
// The database korvu-sql works on and how it writes what comes back, shared by a run of
// scripts and by the prompt: one statement or tool command at a time.

#include "apps/korvu-sql/CommandLine.h"
#include "apps/korvu-sql/ResultWriter.h"
#include "platform/db/connection/TDatabase.h"

#include <ostream>
#include <string>

namespace korvu::db {
class TQuery;
}

namespace korvu::sqltool {

/// The name the tool's database goes by, the one the module's statements are written for.
inline constexpr const char* kDatabaseName = "Data_Base";

class Session {
public:
    /// Opens the database (`path`: the embedded file, or the PostgreSQL server) as `options`
    /// say; with --init on PostgreSQL, creates the schemas and the demo data first (reported
    /// on `err`). Rows go to `out` in `format`. Throws what the engine throws.
    Session(const Options& options, const std::string& path, OutputFormat format, std::ostream& out,
            std::ostream& err);

    /// Runs a statement (its text and parameters in `query`) or a tool command; returns false
    /// for EXIT or QUIT. Throws what the engine throws.
    bool Execute(db::TQuery& query);

    /// The same for a text typed at the prompt: its parameters take the --param values of the
    /// same names; one without a value is refused before anything runs.
    bool Execute(const std::string& text);

    /// A failure as the module words it: the message through korvu.pkg_erro.mensagem_erro (in
    /// Portuguese where it knows the message), after the dialect's code ("ORA-00942: ") when
    /// the engine's message has one. The message itself when the database cannot answer.
    std::string Wording(const std::string& message);

    ResultWriter& Writer() { return writer_; }

private:
    const Options& options_;
    db::TDatabase database_;
    ResultWriter writer_;
};

} // namespace korvu::sqltool
