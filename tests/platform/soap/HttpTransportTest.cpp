// Calls over HTTP against a local server: the request as the server receives it, the answer
// read back, and the failures a caller meets.

#include "tests/platform/soap/TestMessages.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SoapEnvelope.h"

#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapErrors.h"

#include <gtest/gtest.h>

namespace korvu::soap::testing {
namespace {

using korvu::testing::LocalHttpServer;

using korvu::testing::SoapAnswer;

// Every test gets a fresh fixture from GoogleTest, so the server's recorded requests and the
// registrations never carry over from one test to the next. A test tells the server how to answer,
// points a transport at it and makes a call through TSoapClient, then compares what the caller
// received with what the server recorded.
class HttpTransportTest : public ::testing::Test {
protected:
    HttpTransportTest() { RegisterOrderService(invokables, types); }

    // The transport comes from the caller so that a test can choose its address and timeout first.
    // The argument 42 is what the server should find in the request body.
    std::vector<std::string> Notes(THttpTransport& transport) {
        TSoapClient client(invokables.Interface("IPedidos"), types, transport);
        return client.Call<std::vector<std::string>>("BuscarNotas", std::string("42"));
    }

    LocalHttpServer server;
    TInvokableRegistry invokables;
    TRemotableRegistry types;
};

TEST_F(HttpTransportTest, PostsTheEnvelopeWithItsActionAndReadsTheAnswer) {
    // The wrapper element is called r, so the result has to be found by its own name,
    // BuscarNotasResult.
    server.Answer(200, SoapAnswer("<r><BuscarNotasResult>frágil</BuscarNotasResult></r>"));
    THttpTransport transport(server.Url("/pedidos"));
    EXPECT_EQ(Notes(transport), (std::vector<std::string>{"frágil"}));

    ASSERT_EQ(server.Requests().size(), 1u);
    const auto& request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/pedidos");
    // The quotes are part of the header value: SOAP 1.1 sends the action as a quoted string.
    EXPECT_EQ(request.headers.at("soapaction"),
              "\"http://example.com/orders/IPedidos/BuscarNotas\"");
    EXPECT_EQ(request.headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_TRUE(request.body.contains("<NS1:numero>42</NS1:numero>")) << request.body.toStdString();
}

TEST_F(HttpTransportTest, AFaultSentWithHttp500IsTheServicesRefusal) {
    // SOAP 1.1 sends faults with status 500, so the body has to be read before the status is
    // reported as an HTTP error. Otherwise the service's own words would be lost.
    server.Answer(500, SoapAnswer("<soap:Fault><faultcode>soap:Client</faultcode>"
                                  "<faultstring>Pedido desconhecido</faultstring></soap:Fault>"));
    THttpTransport transport(server.Url());
    try {
        Notes(transport);
        FAIL() << "a fault was taken for an answer";
    } catch (const ESoapFault& fault) {
        EXPECT_STREQ(fault.what(),
                     "The service refused the request: Pedido desconhecido [soap:Client]");
    }
}

TEST_F(HttpTransportTest, NoAnswerWithinTheTimeoutRaisesATimeout) {
    server.AnswerNothing();
    THttpTransport transport(server.Url());
    // A short limit keeps the test quick, and the same number has to appear in the message.
    transport.SetTimeout(std::chrono::milliseconds(200));
    try {
        Notes(transport);
        FAIL() << "a call without an answer returned";
    } catch (const ESoapTimeout& timeout) {
        EXPECT_EQ(std::string(timeout.what()),
                  "The service at " + server.Url() + " did not answer within 200 ms");
    }
    // One recorded request means the call was not repeated after the timeout. The service may have
    // carried out the first one already, so a repeat could do the work twice.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpTransportTest, HttpErrorsAndUnreachableAddressesNameTheAddressWithoutCredentials) {
    server.Answer(404, "not here", "text/plain");
    const std::string url = server.Url();
    // The user name and password go between the scheme and the host. The expected message is built
    // from the plain url, so it matches only if they are left out.
    THttpTransport withPassword("http://user:s3cret@" + url.substr(std::string("http://").size()));
    try {
        Notes(withPassword);
        FAIL() << "an HTTP error was taken for an answer";
    } catch (const ESoapError& error) {
        EXPECT_EQ(std::string(error.what()), "The service at " + url + " answered HTTP 404 Error");
    }

    THttpTransport nowhere("http://127.0.0.1:1/soap");
    try {
        Notes(nowhere);
        FAIL() << "an unreachable address answered";
    } catch (const ESoapError& error) {
        // Searching with rfind from position 0 tests for a prefix. The reason after the colon
        // depends on the system and is not compared.
        EXPECT_EQ(std::string(error.what())
                      .rfind("The service at http://127.0.0.1:1/soap could not be reached: ", 0),
                  0u)
            << error.what();
    }
    EXPECT_THROW(THttpTransport("ftp://example.com/x").Send({}), ESoapError);
}

TEST_F(HttpTransportTest, ARequestIsNotRedirectedToAnotherServer) {
    LocalHttpServer other;
    // This server would give a valid answer, so a redirect that is followed shows up as a
    // successful call.
    other.Answer(200, SoapAnswer("<r><BuscarNotasResult>desviada</BuscarNotasResult></r>"));
    // Clients commonly turn a POST into a GET on 301 and 302, while 307 and 308 ask for the same
    // method and body again, so both kinds are tried.
    for (const int status : {301, 302, 307, 308}) {
        server.Redirect(status, QByteArray::fromStdString(other.Url("/coleta")));
        THttpTransport transport(server.Url());
        try {
            Notes(transport);
            ADD_FAILURE() << status << ": the redirected answer was taken";
        } catch (const ESoapError& error) {
            EXPECT_EQ(std::string(error.what()), "The service at " + server.Url() +
                                                     " answered HTTP " + std::to_string(status) +
                                                     " Error");
        }
    }
    EXPECT_TRUE(other.Requests().empty()) << "the request and its credentials went elsewhere";
}

TEST_F(HttpTransportTest, AnInterfaceWithoutANamespaceIsNotCalled) {
    invokables.RegisterInterface("ISemNome", "", "", "Orders").AddOperation("Ping");
    THttpTransport transport(server.Url());
    TSoapClient client(invokables.Interface("ISemNome"), types, transport);
    EXPECT_THROW(client.Call("Ping"), EInvalidOperation);
    // The refusal has to come before anything is sent.
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
} // namespace korvu::soap::testing
