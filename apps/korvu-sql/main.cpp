// korvu-sql: runs SQL statements of the Oracle dialect on a database of the module.

#include "apps/korvu-sql/KorvuSql.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return korvu::sqltool::RunKorvuSql(arguments, std::cout, std::cerr,
                                       {::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1});
}
