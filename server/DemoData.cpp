// The demo rows: SQL scripts under sql/demo, with dates relative to the server's clock,
// plus the companies' logos.

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/sqlite/SessionContext.h"
#include "server/EmbeddedServer.h"
#include "server/ServerClock.h"
#include "server/detail/EmbeddedSql.h"
#include "server/detail/Sql.h"

#include <sqlite3.h>

#include <cstdint>
#include <vector>

namespace korvu::server {
namespace {

// demo_data(days [, hour [, minute]]): today (server clock) plus days, at that time.
void DemoData(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The user data is the address of today_ in the DemoFunctions object that registered this
    // function, so that object must be alive during the call.
    const double today = *static_cast<const double*>(sqlite3_user_data(context));
    // Dates are day counts with the time as a fraction: demo_data(-1, 14, 30) is today - 1 + 14/24
    // + 30/1440, yesterday at 14:30. SQLite reads a NULL argument as 0.
    double value = today + sqlite3_value_double(argv[0]);
    if (argc > 1)
        value += sqlite3_value_double(argv[1]) / 24.0;
    if (argc > 2)
        value += sqlite3_value_double(argv[2]) / 1440.0;
    sqlite3_result_double(context, value);
}

// demo_ano(days): the year of today plus days.
void DemoAno(sqlite3_context* context, int, sqlite3_value** argv) {
    const double today = *static_cast<const double*>(sqlite3_user_data(context));
    int year = 0, month = 0, day = 0;
    // The days are added before the year is taken, so on 10 January demo_ano(-20) gives the
    // previous year.
    DecodeDate(today + sqlite3_value_double(argv[0]), year, month, day);
    sqlite3_result_int(context, year);
}

// The helper functions exist only while the demo scripts run.
class DemoFunctions {
public:
    // SQLite keeps the address of today_, not its value. The date is fixed here, so all scripts
    // count from the same day even if midnight passes while they run. SQLite tells functions apart
    // by argument count, hence one registration of demo_data for each of 1, 2 and 3 arguments.
    DemoFunctions(sqlite3* db, double today) : db_(db), today_(today) {
        for (int argc = 1; argc <= 3; ++argc)
            Register("demo_data", argc, DemoData);
        Register("demo_ano", 1, DemoAno);
    }
    // Registering a name with null callbacks removes it, and each argument count has to be removed
    // separately. This must happen before today_ goes away.
    ~DemoFunctions() {
        for (int argc = 1; argc <= 3; ++argc)
            sqlite3_create_function(db_, "demo_data", argc, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                    nullptr);
        sqlite3_create_function(db_, "demo_ano", 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                nullptr);
    }
    // A copy would unregister the functions while the first object still needs them.
    DemoFunctions(const DemoFunctions&) = delete;
    DemoFunctions& operator=(const DemoFunctions&) = delete;

private:
    void Register(const char* name, int argc,
                  void (*body)(sqlite3_context*, int, sqlite3_value**)) {
        if (sqlite3_create_function(db_, name, argc, SQLITE_UTF8, &today_, body, nullptr,
                                    nullptr) != SQLITE_OK)
            throw EDatabaseError(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    double today_;
};

struct Colour {
    std::uint8_t red, green, blue;
};

// Writes the low byte first whatever the machine's byte order: 9270 (0x2436) in 4 bytes becomes 36
// 24 00 00. The size must not exceed 4, the width of the value.
void PutLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A small 24-bit BMP: a band in the company's colour with a lighter stripe, enough for
// the report header to show the company's mark.
std::vector<unsigned char> Logo(Colour main, Colour stripe) {
    const int width = 96, height = 32;
    // BMP rows are padded to a multiple of four bytes. At 96 pixels a row is exactly 288 bytes; 95
    // pixels would take 285 and be padded to 288.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = static_cast<std::uint32_t>(rowSize * height);
    std::vector<unsigned char> bytes{'B', 'M'};
    // The header fields follow in the fixed order and sizes of the format. Pixels start after 14 +
    // 40 = 54 bytes, so the whole file has 54 + 9216 = 9270 bytes.
    PutLittleEndian(bytes, 54 + imageSize, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, imageSize, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // With a positive height BMP stores rows bottom up, so y = 0 is the lowest row of the picture.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Six of every 24 pixels take the stripe colour. Adding y shifts the pattern by one
            // pixel per row, which makes the stripes diagonal.
            const bool inStripe = (x + y) % 24 < 6;
            const Colour c = inStripe ? stripe : main;
            // BMP stores a pixel as blue, green, red, the reverse of Colour.
            bytes.push_back(c.blue);
            bytes.push_back(c.green);
            bytes.push_back(c.red);
        }
        for (int pad = width * 3; pad < rowSize; ++pad)
            bytes.push_back(0);
    }
    return bytes;
}

// This only updates, so the company's row must already exist; for an unknown company nothing
// changes.
void SetLogo(sqlite3* db, int company, const std::vector<unsigned char>& logo) {
    detail::Statement update(db, "UPDATE korvu_fis__empresa SET LOGOTIPO = ?1"
                                 " WHERE CODIGO_EMPRESA = ?2");
    update.Bind(1, logo.data(), static_cast<int>(logo.size())).Bind(2, 1LL * company);
    update.Execute();
}

// The demo's triggers call the server's functions; a bare connection gets them here.
void EnsureServerFunctions(sqlite3* db) {
    // Preparing the statement resolves the function name without running it, so an unregistered
    // function shows up as an error. The probe is then null, which finalize accepts. A connection
    // that already has the function keeps its own session.
    sqlite3_stmt* probe = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, "SELECT korvu__pkg_korvu__get_empresa()", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK)
        InstallServerFunctions(db, db::sqlite::SessionContext{kDemoDefaultUser});
}

} // namespace

// The server functions come first because the scripts fire triggers that need them. The helpers
// are declared before the savepoint and so outlive it. The logos follow the scripts, and an
// exception at any step leaves before Commit.
void LoadDemoData(sqlite3* db) {
    EnsureServerFunctions(db);
    DemoFunctions helpers(db, DateOf(ServerNow()));
    detail::Savepoint savepoint(db);
    for (const auto& script : detail::EmbeddedSqlFolder("demo/"))
        detail::RunScript(db, script);
    SetLogo(db, 1, Logo({0x1f, 0x3a, 0x68}, {0xf0, 0x8a, 0x24}));
    SetLogo(db, 2, Logo({0x1f, 0x3a, 0x68}, {0xf0, 0x8a, 0x24}));
    SetLogo(db, 3, Logo({0x9b, 0x1c, 0x1c}, {0xf4, 0xf1, 0xea}));
    savepoint.Commit();
}

} // namespace korvu::server
