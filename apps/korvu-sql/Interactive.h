#pragma once
// korvu-sql at a terminal: a prompt that reads statements as they are typed, with line editing
// and a history kept across runs.
//
// "SQL> " asks for a statement, "  2  ", "  3  " ... for its further lines. A statement ends
// with ";" or with a line holding only "/", a block with its "END;" (as in a script); a tool
// command (DESCRIBE, SET NULL, SET HEADING, EXIT, QUIT: ToolCommands.h) ends with its line, and
// a "/" alone on the first line runs the last SQL statement again. A
// failure is reported on the error stream and the prompt comes back; Ctrl+C while a line is
// typed drops the statement being typed (while a statement runs it ends the program); EXIT,
// QUIT or the end of the input (Ctrl+D) ends the session. Each statement run is added to the history as one
// entry, and the history is written at once, so it outlives a session that is killed; one that
// carries a password (IDENTIFIED BY) is kept out of it.

#include <ostream>
#include <string>

namespace korvu::sqltool {

class Session;

/// The history file: korvu/korvu-sql_history in the user's state folder ($XDG_STATE_HOME, or
/// ~/.local/state), the folder made private to the user (0700) and the file 0600.
std::string HistoryFilePath();

/// Reads and runs statements until the user ends the session; returns the exit status (0).
/// `err` also receives the reason a history file cannot be kept, once.
int RunInteractive(Session& session, std::ostream& out, std::ostream& err);

} // namespace korvu::sqltool
