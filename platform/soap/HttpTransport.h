#pragma once
// Sending a SOAP request and taking its answer. TSoapTransport is what a client needs;
// THttpTransport posts the request over HTTP(S) with QNetworkAccessManager.

#include "platform/soap/SoapMessage.h"

#include <QByteArray>

#include <chrono>
#include <memory>
#include <string>

class QNetworkAccessManager;

namespace korvu::soap {

class TSoapTransport {
public:
    virtual ~TSoapTransport() = default;
    /// Sends `request` and answers the body of the response. Throws ESoapError when no
    /// SOAP answer came back, ESoapTimeout when it did not come in time.
    virtual QByteArray Send(const TSoapRequest& request) = 0;
};

/// HTTP POST to one address, the SOAPAction header set, waiting in a local event loop (user
/// input is held back meanwhile). Needs a QCoreApplication. Credentials travel only inside
/// the request: the transport logs nothing, an address's user part is left out of every
/// message, and a redirection is followed only within the same scheme, host and port (one to
/// another server is an HTTP error).
class THttpTransport : public TSoapTransport {
public:
    explicit THttpTransport(std::string url);
    ~THttpTransport() override;

    /// Gives up on a call after `timeout` with ESoapTimeout. Zero (the default) sets no limit
    /// of its own: the call then waits as long as the network layer does.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const { return timeout_; }

    /// Posts the request. A 2xx answer, and any answer carrying XML (a SOAP fault comes with
    /// HTTP 500), is returned for reading; another HTTP error, an unreachable address or a
    /// broken connection raises ESoapError naming the address.
    QByteArray Send(const TSoapRequest& request) override;

private:
    std::string url_;
    std::chrono::milliseconds timeout_{0};
    std::unique_ptr<QNetworkAccessManager> network_;
};

} // namespace korvu::soap
