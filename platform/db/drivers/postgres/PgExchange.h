#pragma once
// One exchange with the server: commands sent together through libpq's pipeline and answered
// together, so a statement with its savepoint, a cursor with its first rows, or a block with
// its transaction cost one wait for the server. Commands after a failing one are skipped by the
// server; the exchange tells which command failed.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace korvu::db::postgres {

/// A parameter as libpq sends it: text, or bytes (binary); `null` for NULL.
struct WireValue {
    std::string data;
    bool null = true;
    bool binary = false;
};
using WireValues = std::vector<WireValue>;

struct ResultDeleter {
    void operator()(pg_result* result) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

class Exchange {
public:
    /// Starts queuing commands on `connection` (in libpq's pipeline mode until Run()).
    explicit Exchange(pg_conn* connection);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    /// Queues a command; each returns the command's place in the exchange.
    std::size_t Command(std::string sql);
    std::size_t Query(std::string sql, const WireValues& values);
    std::size_t Prepare(const std::string& name, std::string sql);
    std::size_t RunPrepared(const std::string& name, const WireValues& values);
    std::size_t Size() const { return commands_; }

    /// Sends the commands and waits for every answer. Throws EDatabaseError when the
    /// connection fails; a command the server refused is reported by Failed().
    void Run();
    /// True once Run() found a command refused; FailedAt() is its place.
    bool Failed() const { return failedAt_ < commands_; }
    std::size_t FailedAt() const { return failedAt_; }
    /// The answer to command `index` (null for a command skipped after a failure).
    pg_result* ResultOf(std::size_t index) const;
    /// Takes the answer to command `index` away from the exchange.
    Result TakeResult(std::size_t index);

private:
    void Sent(int ok);

    pg_conn* connection_;
    std::size_t commands_ = 0;
    std::vector<Result> results_;
    std::size_t failedAt_ = static_cast<std::size_t>(-1);
};

/// The connection's last message from libpq, for a failure that is not a statement's.
std::string ConnectionMessage(pg_conn* connection);

} // namespace korvu::db::postgres
