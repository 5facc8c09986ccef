/*
 * Plays the opening of the PostgreSQL protocol far enough to learn who a client claims to be, then
 * refuses it. The constructor binds the socket and starts a thread that runs Serve, which accepts
 * one client at a time and hands it to Answer. Answer declines encryption, records the start-up
 * names, asks for a password, adds it to the same record and sends an error. The test's thread and
 * the serving thread share the attempts, guarded by the mutex, and the stop flag.
 */
#include "tests/support/FakePostgresServer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace korvu::testing {
namespace {

// These codes arrive in the four bytes where a start-up message has its protocol version, so one
// eight-byte read serves for both kinds.
constexpr std::uint32_t kSslRequest = 80877103;
constexpr std::uint32_t kGssRequest = 80877104;
// The limit applies to each wait for data, not to a whole message.
constexpr int kPatienceMs = 10000;

// Reads exactly `size` bytes; false when the client went away or kept silent too long.
bool ReadAll(int fd, char* data, std::size_t size) {
    // A read may return only part of what was asked for, so it repeats until nothing is left. A
    // size of 0 succeeds at once.
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kPatienceMs) <= 0)
            return false;
        const ssize_t got = ::read(fd, data, size);
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Numbers travel with the high byte first: the bytes 0, 0, 0, 8 give 8.
std::uint32_t Number(const char* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return ntohl(value);
}

void Send(int fd, const std::string& bytes) {
    // Without MSG_NOSIGNAL, writing to a client that has already left would raise SIGPIPE and end
    // the test program.
    const ssize_t ignored = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    (void)ignored;
}

// A message of the server: its type byte, its length, its body.
std::string Message(char type, const std::string& body) {
    // The length counts its own four bytes but not the type byte: a body of 4 bytes gives 8, and 9
    // bytes are sent.
    const std::uint32_t length = htonl(static_cast<std::uint32_t>(body.size() + 4));
    return std::string(1, type) + std::string(reinterpret_cast<const char*>(&length), 4) + body;
}

} // namespace

FakePostgresServer::FakePostgresServer(const std::string& folder) : folder_(folder) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // libpq builds this same file name from a socket folder and port 5432.
    const std::string path = folder + "/.s.PGSQL.5432";
    // An equal size is refused too, because the ending NUL needs a place.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("the socket path is too long: " + path);
    std::strcpy(address.sun_path, path.c_str());
    ::unlink(path.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        ::listen(listener_, 8))
        throw std::runtime_error("cannot listen on " + path + ": " + std::strerror(errno));
    // Started last, when the socket already listens, so a client may connect as soon as the
    // constructor returns.
    thread_ = std::thread([this] { Serve(); });
}

FakePostgresServer::~FakePostgresServer() {
    // Serve looks at the flag only between clients, so the join may wait for the current one to be
    // finished. The socket is closed after the join because the thread still uses it until then.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    ::unlink((folder_ + "/.s.PGSQL.5432").c_str());
}

std::string FakePostgresServer::ConnInfo() const {
    // No port is given, so libpq's default has to match the one in the socket's name.
    return "host=" + folder_ + " dbname=korvu connect_timeout=10";
}

std::vector<FakePostgresServer::Attempt> FakePostgresServer::Attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}

void FakePostgresServer::Serve() {
    while (!stop_) {
        pollfd ready{listener_, POLLIN, 0};
        // The short wait lets the loop notice the stop flag even when no client comes.
        if (::poll(&ready, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Answer(client);
        ::close(client);
    }
}

void FakePostgresServer::Answer(int client) {
    char header[8];
    std::string startup;
    for (;;) { // an encryption request is declined and the client starts again
        if (!ReadAll(client, header, 8))
            return;
        const std::uint32_t length = Number(header);
        const std::uint32_t code = Number(header + 4);
        // The length includes itself and the code, so 8 is the least; the upper bound keeps a bad
        // length from asking for a huge buffer.
        if (length < 8 || length > 10000)
            return;
        startup.assign(length - 8, '\0');
        if (!ReadAll(client, startup.data(), startup.size()))
            return;
        if (code != kSslRequest && code != kGssRequest)
            break;
        // The refusal is a bare byte, without the type and length of other messages.
        Send(client, "N");
    }
    Attempt attempt;
    // Name and value pairs, each ended by a NUL byte, then one more NUL.
    for (std::size_t at = 0; at < startup.size() && startup[at] != '\0';) {
        // For user, demo, database, korvu the position goes 0, 5, 10, 19, 25, and the NUL at 25
        // ends the loop.
        const std::string name = startup.c_str() + at;
        at += name.size() + 1;
        const std::string value = at < startup.size() ? startup.c_str() + at : "";
        at += value.size() + 1;
        if (name == "user")
            attempt.user = value;
        else if (name == "database")
            attempt.database = value;
    }
    // Recorded before the client hears anything, so a client that gives up has been counted
    // by the time it ends.
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        // The index lets the password, which comes after the lock is released, go to this same
        // attempt.
        index = attempts_.size();
        attempts_.push_back(attempt);
    }
    const std::uint32_t cleartext = htonl(3);
    Send(client, Message('R', std::string(reinterpret_cast<const char*>(&cleartext), 4)));
    char type = 0;
    if (ReadAll(client, &type, 1) && type == 'p' && ReadAll(client, header, 4) &&
        Number(header) >= 4 && Number(header) < 10000) {
        // The length counts itself: 9 leaves a body of 5, "demo" and its NUL, which c_str() drops.
        // A client that hangs up instead leaves the password unset.
        std::string body(Number(header) - 4, '\0');
        if (ReadAll(client, body.data(), body.size())) {
            std::lock_guard lock(mutex_);
            attempts_[index].password = body.c_str();
        }
    }
    using namespace std::string_literals;
    // Each field is a letter and a text ended by NUL, and one more NUL ends the list. The s suffix
    // keeps these bytes; a plain literal would stop after SFATAL.
    Send(client, Message('E', "SFATAL\0C28P01\0Mpassword authentication failed\0\0"s));
}

} // namespace korvu::testing
