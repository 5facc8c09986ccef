#pragma once
// A stand-in for a PostgreSQL server on a private Unix socket that records what clients send
// it: the user and database of each start-up message and the password, when the client gives
// one to its request for a clear-text password. It then refuses the login, so nothing goes on.
// It serves from a thread of its own, so a program started by the test can connect to it.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvu::testing {

class FakePostgresServer {
public:
    struct Attempt {
        std::string user;
        std::string database;
        /// What the client answered to the password request; nothing when it gave none.
        std::optional<std::string> password;
    };

    /// Listens in `folder` (which must exist; its path must be short, as a socket's is).
    explicit FakePostgresServer(const std::string& folder);
    ~FakePostgresServer();
    FakePostgresServer(const FakePostgresServer&) = delete;
    FakePostgresServer& operator=(const FakePostgresServer&) = delete;

    /// A libpq connection string that reaches this server.
    std::string ConnInfo() const;
    /// The logins tried so far, in order.
    std::vector<Attempt> Attempts() const;

private:
    void Serve();
    void Answer(int client);

    std::string folder_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Attempt> attempts_;
    std::thread thread_;
};

} // namespace korvu::testing
