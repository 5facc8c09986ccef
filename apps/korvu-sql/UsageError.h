#pragma once
// A command line the tool cannot follow: wrong options, a parameter value of the wrong kind,
// a statement parameter without a value. Reported with a hint to --help; exit status 2.

#include "apps/common/CommandLine.h"

namespace korvu::sqltool {

using apps::UsageError;

} // namespace korvu::sqltool
