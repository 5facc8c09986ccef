#include "bench/support/RawSqlite.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace korvu::bench {

void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

int ReadRawRows(sqlite3_stmt* statement, int limit) {
    const int columns = sqlite3_column_count(statement);
    int read = 0;
    while (read < limit && sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                break;
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                std::string value(text,
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
                benchmark::DoNotOptimize(value);
                break;
            }
            default:
                break;
            }
        }
        ++read;
    }
    return read;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace korvu::bench
