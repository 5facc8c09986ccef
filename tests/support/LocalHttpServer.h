#pragma once
// A small HTTP server on 127.0.0.1 for the tests of web-service calls: it records every
// request and answers with what the test set, or keeps the connection open without an
// answer (for timeouts). It runs in the test's thread, served by the event loop the client
// waits in.

#include <QByteArray>
#include <QTcpServer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpSocket;

namespace korvu::testing {

/// Creates the QCoreApplication network calls need, once per test program.
void EnsureCoreApplication();

class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        /// Header names in lower case.
        std::map<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    /// http://127.0.0.1:port/path
    std::string Url(const std::string& path = "/soap") const;
    /// Answers every following request with `status` and `body`.
    void Answer(int status, QByteArray body, QByteArray contentType = "text/xml; charset=utf-8");
    /// Answers every following request with `status` sending the client on to `location`.
    void Redirect(int status, QByteArray location);
    /// Reads the following requests but never answers them.
    void AnswerNothing() { silent_ = true; }
    const std::vector<Request>& Requests() const { return requests_; }

private:
    void Serve(QTcpSocket* socket);

    std::map<QTcpSocket*, QByteArray> pending_;
    std::vector<Request> requests_;
    int status_ = 200;
    QByteArray body_;
    QByteArray contentType_;
    QByteArray location_;
    bool silent_ = false;
    // Last, so it and its connections go first, while what they use still exists.
    QTcpServer server_;
};

} // namespace korvu::testing
