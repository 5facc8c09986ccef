/*
 * Posts a SOAP request and makes Qt's asynchronous network call look synchronous. Send checks the
 * address and the application object, starts the request, then waits in a local event loop until
 * the reply finishes or the timer aborts it. The outcome is judged in a fixed order: timeout,
 * usable answer, HTTP error, no answer. The network manager is created on the first call and kept
 * for later ones.
 */
#include "platform/soap/HttpTransport.h"

#include "platform/soap/SoapErrors.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace korvu::soap {
namespace {

// The address as messages show it: without a user name or password.
std::string Shown(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo).toStdString();
}

std::string Duration(std::chrono::milliseconds timeout) {
    // Whole seconds are shown as seconds: 30000 gives "30 s", while 1500 stays "1500 ms".
    const auto count = timeout.count();
    return count % 1000 == 0 ? std::to_string(count / 1000) + " s" : std::to_string(count) + " ms";
}

// A QNetworkReply should be released through deleteLater, as events for it may still be pending;
// the deleter does this on every way out of Send, exceptions included.
struct TReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

} // namespace

THttpTransport::THttpTransport(std::string url) : url_(std::move(url)) {}

// Defined here, where QNetworkAccessManager is a complete type, as the unique_ptr member needs;
// the header only declares that class.
THttpTransport::~THttpTransport() = default;

QByteArray THttpTransport::Send(const TSoapRequest& request) {
    const QUrl url(QString::fromStdString(url_));
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        throw ESoapError("The service address " + Shown(url) + " is no HTTP address");
    if (!QCoreApplication::instance())
        throw ESoapError("Calling a web service needs the application's event loop, and there "
                         "is no application object");
    if (!network_)
        network_ = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest http(url);
    http.setHeader(QNetworkRequest::ContentTypeHeader,
                   QByteArray::fromStdString(request.contentType));
    // The action is sent in quotes; an empty action becomes a pair of quotes and not an empty
    // header.
    http.setRawHeader("SOAPAction", "\"" + QByteArray::fromStdString(request.soapAction) + "\"");
    // The request carries the caller's credentials: it follows a redirection only to the
    // same scheme, host and port, never on to another server.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::SameOriginRedirectPolicy);
    const std::unique_ptr<QNetworkReply, TReplyDeleter> reply(
        network_->post(http, request.envelope));

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    bool timedOut = false;
    if (timeout_.count() > 0) {
        timer.setSingleShot(true);
        // The abort makes the reply emit finished, which ends the loop, so the flag must be set
        // before it.
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        timer.start(timeout_);
    }
    // If the reply had already finished, its signal would have come before the loop ran and
    // nothing would be left to end it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Tested first because an aborted reply would otherwise be reported as an unreachable service.
    if (timedOut)
        throw ESoapTimeout("The service at " + Shown(url) + " did not answer within " +
                           Duration(timeout_));
    // Stays 0 when no HTTP answer arrived, which the tests below use to tell a server's error from
    // a failed connection.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    const bool xml = reply->header(QNetworkRequest::ContentTypeHeader).toString().contains("xml");
    // A 500 with an XML body is returned so that the caller can read the fault; a 404 with an HTML
    // page is not. A 2xx answer is returned even when its body is empty.
    if ((status >= 200 && status < 300) || (status != 0 && xml && !body.isEmpty()))
        return body;
    if (status != 0)
        throw ESoapError(
            "The service at " + Shown(url) + " answered HTTP " + std::to_string(status) + " " +
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString());
    throw ESoapError("The service at " + Shown(url) +
                     " could not be reached: " + reply->errorString().toStdString());
}

} // namespace korvu::soap
