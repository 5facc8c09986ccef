#pragma once
// A command line the tool cannot follow: wrong options, a parameter value of the wrong kind,
// a statement parameter without a value. Reported with a hint to --help; exit status 2.

#include <stdexcept>
#include <string>

namespace korvu::sqltool {

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace korvu::sqltool
