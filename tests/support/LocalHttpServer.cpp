/*
 * Answers HTTP requests on a local port from within the test's own event loop. Each connection's
 * bytes gather in `pending_` until ParseRequest finds a whole request, which Serve records and
 * then answers with the status, body and location set last. Since no thread is involved, nothing
 * is served until the test or its client runs the event loop.
 */
#include "tests/support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace korvu::testing {
namespace {

// The request in `buffer` once it is whole; false while more is to come.
bool ParseRequest(const QByteArray& buffer, LocalHttpServer::Request& request) {
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // removes.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines without a name before the colon are passed over. "Content-Type: text/xml" is
        // stored as "content-type" with "text/xml".
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower()] =
                lines[i].mid(colon + 1).trimmed();
    }
    // Without this header the lookup adds an empty entry, which reads as 0, so the request counts
    // as whole with an empty body.
    const qsizetype length = request.headers["content-length"].toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with the headers ending at 100 and a length of 20, 124
    // bytes are needed.
    if (buffer.size() < headerEnd + 4 + length)
        return false;
    request.body = buffer.mid(headerEnd + 4, length);
    return true;
}

} // namespace

void EnsureCoreApplication() {
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps referring to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "korvu-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

LocalHttpServer::LocalHttpServer() {
    EnsureCoreApplication();
    // No port is given, so the system picks a free one; Url() reads it back.
    if (!server_.listen(QHostAddress::LocalHost))
        ADD_FAILURE() << "The test server cannot listen: " << server_.errorString().toStdString();
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { Serve(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                // The entry is keyed by the socket's address, so it goes before the socket does.
                // Deletion is deferred because the socket is still emitting this signal.
                pending_.erase(socket);
                socket->deleteLater();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer() = default;

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

void LocalHttpServer::Answer(int status, QByteArray body, QByteArray contentType) {
    status_ = status;
    body_ = std::move(body);
    contentType_ = std::move(contentType);
    location_.clear();
    silent_ = false;
}

void LocalHttpServer::Redirect(int status, QByteArray location) {
    Answer(status, {}, "text/plain");
    // Set after Answer(), which clears the location.
    location_ = std::move(location);
}

void LocalHttpServer::Serve(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    Request request;
    if (!ParseRequest(buffer, request))
        return;
    buffer.clear();
    // Recorded before the silent check, so a test of timeouts still sees the request.
    requests_.push_back(request);
    if (silent_)
        return;
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + (status_ == 200 ? " OK" : " Error") +
                  (location_.isEmpty() ? "" : "\r\nLocation: " + location_) + "\r\nContent-Type: " +
                  contentType_ + "\r\nContent-Length: " + QByteArray::number(body_.size()) +
                  "\r\nConnection: close\r\n\r\n" + body_);
    // Closes once the written answer has been sent. The disconnected handler erases the entry
    // `buffer` refers to, so it must not be used after this.
    socket->disconnectFromHost();
}

} // namespace korvu::testing
