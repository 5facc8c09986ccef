// Calls of registered operations against a local HTTP server: the envelopes as the server
// receives them (checked with an XML parser of the test's own) and canned answers read back.

#include "webservices/InvoiceCareServices1.h"
#include "webservices/WS_CEP.h"
#include "webservices/WS_PamCard.h"
#include "webservices/WebServices.h"

#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapErrors.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SoapEnvelope.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace korvu::webservices {
namespace {

using korvu::testing::LocalHttpServer;
using soap::THttpTransport;
using soap::TSoapClient;

using korvu::testing::ChildElements;
using korvu::testing::ChildNames;
using korvu::testing::kXsiNs;
using korvu::testing::ParseEnvelope;
using korvu::testing::SoapAnswer;

// The constructor fills the registries that Client reads and the destructor empties them again, so
// each test starts from a fresh registration. GoogleTest builds a new fixture object per test,
// which gives each one its own server and request list.
class RoundTripTest : public ::testing::Test {
protected:
    RoundTripTest() {
        LoadWebServiceDefinitions(TWebServiceSettings(
            TStringList{"WSTransacional.Namespace=http://webservice.example.com/"}));
    }
    ~RoundTripTest() override { UnloadWebServiceDefinitions(); }

    TSoapClient Client(const char* interfaceName) {
        return TSoapClient(InvRegistry().Interface(interfaceName), RemClassRegistry(), transport);
    }
    // The newest request the server holds. back() needs at least one, so read this after a call; a
    // second call makes it mean the second request.
    const LocalHttpServer::Request& Sent() const { return server.Requests().back(); }

    // Declared before transport, whose initializer asks it for its address. Members are built in
    // this order and destroyed in reverse, so the server also outlives the transport.
    LocalHttpServer server;
    THttpTransport transport{server.Url("/ws")};
};

// Checks the encoded style in both directions: typed, unqualified parameters go out, and an
// enc:Array of two structs comes back.
TEST_F(RoundTripTest, ConsultaCepWritesAnEncodedCallAndReadsTheAddresses) {
    server.Answer(
        200,
        SoapAnswer(
            "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:U_SDM\" "
            "soap:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            "<return xsi:type=\"enc:Array\" enc:arrayType=\"NS2:CepStruct[2]\">"
            "<item xsi:type=\"NS2:CepStruct\"><cod_munic "
            "xsi:type=\"xsd:string\">3550308</cod_munic>"
            "<cep xsi:type=\"xsd:string\">01001-000</cep><endereco xsi:type=\"xsd:string\">Praça "
            "da Sé</endereco>"
            "<uf xsi:type=\"xsd:string\">SP</uf><nome_munic xsi:type=\"xsd:string\">São "
            "Paulo</nome_munic>"
            "<bairro xsi:type=\"xsd:string\">Sé</bairro></item>"
            "<item xsi:type=\"NS2:CepStruct\"><cep xsi:type=\"xsd:string\">01001-001</cep></item>"
            "</return></NS1:ConsultaCepResponse>"));

    // The last argument is an empty text, and the check of the child names below still expects its
    // element pInfo.
    const auto ceps = Client("ISDMCep").Call<CepStructArray>(
        "ConsultaCep", std::string("hash-1"), std::string("01001000"), std::string(""));
    // Stops the test on a wrong count, as the lines below index both items.
    ASSERT_EQ(ceps.size(), 2u);
    EXPECT_EQ(ceps[0]->endereco, "Praça da Sé");
    EXPECT_EQ(ceps[0]->nome_munic, "São Paulo");
    // The second item carries cep alone, so uf, absent from the XML, must read as empty text
    // instead of failing the call.
    EXPECT_EQ(ceps[1]->cep, "01001-001");
    EXPECT_EQ(ceps[1]->uf, "");

    // The action joins the namespace, '#' and the operation, and travels inside quotes.
    EXPECT_EQ(Sent().headers.at("soapaction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    const auto received = ParseEnvelope(Sent().body);
    EXPECT_EQ(received.operation.localName(), "ConsultaCep");
    EXPECT_EQ(received.operation.namespaceURI(), "urn:U_SDM-ISDMCep");
    // Compares the order as well as the names.
    EXPECT_EQ(ChildNames(received.operation),
              (std::vector<std::string>{"pHashAut", "cep", "pInfo"}));
    // Encoded parameters have no namespace and name their type in xsi:type; the literal call in
    // the next test must show the reverse of both.
    for (const auto& param : ChildElements(received.operation)) {
        EXPECT_TRUE(param.namespaceURI().isEmpty());
        EXPECT_EQ(param.attributeNS(kXsiNs, "type"), "xsd:string");
    }
    EXPECT_EQ(received.operation.firstChildElement("cep").text(), "01001000");
}

// Checks the literal style and a result whose content is an XML tree instead of plain text.
TEST_F(RoundTripTest, ObterDadosNFeWritesALiteralCallAndReadsItsResult) {
    server.Answer(
        200,
        SoapAnswer("<ObterDadosNFeResponse xmlns=\"http://tempuri.org/\"><ObterDadosNFeResult>"
                   "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>42</NFe></nfeProc>"
                   "</ObterDadosNFeResult></ObterDadosNFeResponse>"));
    const auto result = Client("InvoiceCareServicesSoap")
                            .Call<ObterDadosNFeResult>("ObterDadosNFe", std::string("empresa"),
                                                       std::string("s3cret"), std::string("3524"));
    // A result holding XML gives the XML as text.
    QDomDocument nfe;
    // The second argument turns on namespace processing; without it localName() and namespaceURI()
    // would be empty. The text must therefore carry nfeProc's own xmlns declaration for the checks
    // below to hold.
    ASSERT_TRUE(nfe.setContent(QString::fromStdString(result.Text), true));
    EXPECT_EQ(nfe.documentElement().localName(), "nfeProc");
    EXPECT_EQ(nfe.documentElement().namespaceURI(), "http://www.portalfiscal.inf.br/nfe");
    EXPECT_EQ(nfe.documentElement().text(), "42");

    // RegisterInvoiceCareServices1 passes the namespace itself as the action prefix, so the
    // operation's name follows it directly.
    EXPECT_EQ(Sent().headers.at("soapaction"), "\"http://tempuri.org/ObterDadosNFe\"");
    EXPECT_EQ(Sent().headers.at("content-type"), "text/xml; charset=utf-8");
    const auto received = ParseEnvelope(Sent().body);
    EXPECT_EQ(received.operation.localName(), "ObterDadosNFe");
    EXPECT_EQ(received.operation.namespaceURI(), "http://tempuri.org/");
    EXPECT_EQ(ChildNames(received.operation),
              (std::vector<std::string>{"userName", "Password", "chaveNFe"}));
    for (const auto& param : ChildElements(received.operation)) {
        EXPECT_EQ(param.namespaceURI(), "http://tempuri.org/");
        EXPECT_FALSE(param.hasAttributeNS(kXsiNs, "type"));
    }
}

// Sends one request object twice, with more members set the second time, to show that unset
// members leave no element behind.
TEST_F(RoundTripTest, ExecuteWritesOnlyTheSetMembersAndReadsTheFields) {
    server.Answer(
        200, SoapAnswer("<ns2:executeResponse xmlns:ns2=\"http://webservice.example.com/\"><return>"
                        "<fields><key>viagem.id</key><value>981</value></fields>"
                        "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                        "</return></ns2:executeResponse>"));
    auto request = std::make_unique<requestTO>();
    request->context.Set("InsertFreight");

    const auto response = Client("WSTransacional").Call<responseTO>("execute", request);
    // The repeated fields elements lie directly in return, with no array element around them, and
    // each becomes one item.
    ASSERT_EQ(response.size(), 2u);
    EXPECT_EQ(response[0]->key.Value(), "viagem.id");
    EXPECT_EQ(response[0]->value.Value(), "981");
    // Specified tells a value that arrived, here "0", from an element that was absent.
    EXPECT_TRUE(response[1]->value.Specified());

    // This service has no action: the header is still sent, as an empty pair of quotes.
    EXPECT_EQ(Sent().headers.at("soapaction"), "\"\"");
    const auto received = ParseEnvelope(Sent().body);
    EXPECT_EQ(received.operation.namespaceURI(), "http://webservice.example.com/");
    const QDomElement arg0 = received.operation.firstChildElement("arg0");
    // The context was set, the fields were not.
    EXPECT_EQ(ChildNames(arg0), (std::vector<std::string>{"context"}));
    EXPECT_EQ(arg0.firstChildElement("context").text(), "InsertFreight");

    std::vector<std::unique_ptr<fieldTO>> fields;
    fields.push_back(std::make_unique<fieldTO>());
    fields.back()->key.Set("viagem.placa");
    // The vector has to be moved, since its unique_ptr items cannot be copied; from here on the
    // request owns them.
    request->fields.Set(std::move(fields));
    // The answer is dropped; the call serves to make Sent() the second request.
    Client("WSTransacional").Call<responseTO>("execute", request);
    const auto again = ParseEnvelope(Sent().body);
    const QDomElement field = again.operation.firstChildElement("arg0").firstChildElement("fields");
    EXPECT_EQ(ChildNames(again.operation.firstChildElement("arg0")),
              (std::vector<std::string>{"context", "fields"}));
    // This fieldTO has no value set, so key stands alone: the rule holds for nested objects too.
    EXPECT_EQ(ChildNames(field), (std::vector<std::string>{"key"}));
}

TEST_F(RoundTripTest, AFaultAndATimeoutAreClearErrors) {
    // The fault comes with HTTP status 500, and the client must still read the body and raise
    // ESoapFault from it.
    server.Answer(
        500, SoapAnswer("<soap:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                        "<faultstring>Hash de autenticação inválido</faultstring></soap:Fault>"));
    try {
        Client("ISDMCep").Call<CepStructArray>("ConsultaCep", std::string("x"), std::string("1"),
                                               std::string(""));
        FAIL() << "a fault was read as an answer";
    } catch (const soap::ESoapFault& fault) {
        // The message puts the faultstring first and the faultcode after it in brackets.
        EXPECT_STREQ(
            fault.what(),
            "The service refused the request: Hash de autenticação inválido [SOAP-ENV:Server]");
    }

    server.AnswerNothing();
    // Keeps the wait short, and the same number must reappear in the message checked below.
    transport.SetTimeout(std::chrono::milliseconds(150));
    try {
        Client("ATMWebSvrPortType")
            .Call<std::string>("listaErros", std::string("usuário"), std::string("senha"),
                               std::string("1"));
        FAIL() << "a call without an answer returned";
    } catch (const soap::ESoapTimeout& timeout) {
        EXPECT_EQ(std::string(timeout.what()),
                  "The service at " + server.Url("/ws") + " did not answer within 150 ms");
    }
    // The request had reached the server before the timeout, so it can still be inspected.
    EXPECT_EQ(Sent().headers.at("content-type"), "text/xml; charset=ISO-8859-1");
    // In ISO-8859-1 the á is the single byte E1; UTF-8 would write C3 A1 and the search would
    // miss. The escape ends at r, which is no hex digit.
    EXPECT_TRUE(Sent().body.contains("usu\xE1rio"));
}

} // namespace
} // namespace korvu::webservices
