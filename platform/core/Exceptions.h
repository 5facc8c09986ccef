#pragma once
// The few exception types that carry failures through the system.
//
//   Exception          base of all; carries the message a user may read
//   EAbort             a refusal that has already shown its own message: unwinds silently
//   EConvertError      a value that cannot be read as the kind asked for
//   EDatabaseError     the database refused a statement, or a data-access misuse
//   EInvalidOperation  a misuse of a component (wrong state, missing link)

#include <stdexcept>
#include <string>

namespace korvu {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// The message as the user may read it.
    std::string Message() const { return what(); }
};

/// Silent abort: the operation was refused and the user was already told why.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(const std::string& message) : Exception(message) {}
};

/// A value could not be converted to the kind asked for ("abc" as an integer, 31/02/2024).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// A failure from the data-access engine: the engine's message and, where one was running,
/// the statement as the caller sent it.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const std::string& message, std::string statement = {})
        : Exception(message), statement_(std::move(statement)) {}
    /// The statement being run when the engine refused it; empty for other failures.
    const std::string& Statement() const { return statement_; }

private:
    std::string statement_;
};

/// A component was used in a way its state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

/// Raises the silent abort.
[[noreturn]] inline void Abort() {
    throw EAbort();
}

} // namespace korvu
