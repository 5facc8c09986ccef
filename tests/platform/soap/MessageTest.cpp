// Writing requests and reading responses of registered operations, checked against an XML
// parser of its own (QDomDocument) rather than the layer's reader.

#include "tests/platform/soap/TestMessages.h"

#include "platform/core/Exceptions.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/SoapMessage.h"

#include "tests/support/SoapEnvelope.h"

#include <gtest/gtest.h>

namespace korvu::soap::testing {
namespace {

using korvu::testing::ChildElements;
using korvu::testing::ChildNames;
using korvu::testing::kSoapEnvelopeNs;
using korvu::testing::kXsiNs;
using korvu::testing::ParseEnvelope;
using korvu::testing::SoapAnswer;
using korvu::testing::XsiType;

// Requests and responses are handled here as plain bytes, with no transport involved. Written
// envelopes are parsed again and compared element by element, and answers are literal XML read
// into local variables. IPedidos covers the document style and IEnderecos the RPC style, whose
// rules on namespaces, types and unset members differ.
class MessageTest : public ::testing::Test {
protected:
    MessageTest() { RegisterOrderService(invokables, types); }

    const TInvokableInfo& Orders() const { return invokables.Interface("IPedidos"); }
    const TInvokableInfo& Addresses() const { return invokables.Interface("IEnderecos"); }

    // Arguments follow the declared order of the parameters, and an out parameter takes its place
    // in the list even though nothing is sent for it.
    TSoapRequest Write(const TInvokableInfo& service, const char* operation,
                       std::initializer_list<TArgument> arguments) {
        return WriteRequest(service, service.Operation(operation), arguments, types);
    }

    TInvokableRegistry invokables;
    TRemotableRegistry types;
};

TEST_F(MessageTest, DocumentRequestWritesSetMembersOnlyInTheirNamespacesAndOrder) {
    auto pedido = std::make_unique<Pedido>();
    pedido->Numero.Set("42");
    // Date and time are separate values that add up to one moment. No offset is given, and the
    // text expected below has none either.
    pedido->Data.Set(
        std::make_unique<TXSDateTime>(EncodeDate(2024, 5, 1) + EncodeTime(10, 20, 30)));
    pedido->Estado.Set(Situacao::Fechado);
    TObjectArray<Item> itens;
    itens.push_back(std::make_unique<Item>());
    itens[0]->Codigo.Set("A1");
    itens[0]->Quantidade.Set(3);
    // The array is declared for Item, so this object's real class can only be told from the object
    // itself. That is what makes a type attribute necessary in the message.
    auto lote = std::make_unique<ItemLote>();
    lote->Codigo.Set("B2");
    lote->Lote.Set("L9");
    itens.push_back(std::move(lote));
    pedido->Itens.Set(std::move(itens));
    pedido->Notas.Set({"frágil", "urgente"});
    auto reserva = std::make_unique<Reserva>();
    reserva->Codigo = "R1";
    // Data of the reserva is left unset on purpose, to show how a required member without a value
    // is written.
    reserva->Volumes = 2;

    const TSoapRequest request = Write(Orders(), "EnviarPedido", {In(pedido), In(reserva)});
    EXPECT_EQ(request.soapAction, "http://example.com/orders/IPedidos/EnviarPedido");
    EXPECT_EQ(request.contentType, "text/xml; charset=utf-8");
    EXPECT_TRUE(request.envelope.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    const auto parsed = ParseEnvelope(request.envelope);
    const QDomElement& operation = parsed.operation;
    EXPECT_EQ(operation.localName(), "EnviarPedido");
    EXPECT_EQ(operation.namespaceURI(), kServiceNs);
    EXPECT_EQ(ChildNames(operation), (std::vector<std::string>{"pedido", "reserva"}));

    const QDomElement p = operation.firstChildElement("pedido");
    EXPECT_EQ(p.namespaceURI(), kServiceNs);
    // Principal was never set: it is left out.
    EXPECT_EQ(ChildNames(p),
              (std::vector<std::string>{"Numero", "Data", "Estado", "Itens", "Notas", "Notas"}));
    // The parameter element belongs to the service namespace, but its members belong to the
    // namespace of the types.
    for (const auto& member : ChildElements(p))
        EXPECT_EQ(member.namespaceURI(), kTypesNs) << member.localName().toStdString();
    EXPECT_EQ(p.firstChildElement("Data").text(), "2024-05-01T10:20:30");
    EXPECT_EQ(p.firstChildElement("Estado").text(), "Fechado");
    // Notas has no element around its entries: each string becomes a Notas element of its own.
    // With Numero, Data, Estado and Itens at 0 to 3, the two notes stand at 4 and 5, and 5 is the
    // second one.
    EXPECT_EQ(ChildElements(p)[5].text(), "urgente");

    const auto items = ChildElements(p.firstChildElement("Itens"));
    // The assertion stops the test here if the count is wrong, since the lines below index into
    // the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].localName(), "Item");
    EXPECT_EQ(ChildNames(items[0]), (std::vector<std::string>{"Codigo", "Quantidade"}));
    // An object of exactly the declared class needs no type attribute, because the reader already
    // expects an Item.
    EXPECT_FALSE(items[0].hasAttributeNS(kXsiNs, "type"));
    // The subclass says what it is and writes the inherited members first.
    EXPECT_EQ(XsiType(items[1], request.envelope),
              std::make_pair(std::string(kTypesNs), std::string("ItemLote")));
    // Quantidade was not set on this item, so Lote follows directly after the inherited Codigo.
    EXPECT_EQ(ChildNames(items[1]), (std::vector<std::string>{"Codigo", "Lote"}));

    // Required members are always written, an absent wrapper as nil; the parameter's own
    // namespace holds its members.
    const QDomElement r = operation.firstChildElement("reserva");
    EXPECT_EQ(ChildNames(r), (std::vector<std::string>{"Codigo", "Data", "Volumes"}));
    EXPECT_EQ(r.firstChildElement("Codigo").namespaceURI(), kContractNs);
    EXPECT_EQ(r.firstChildElement("Data").attributeNS(kXsiNs, "nil"), "true");
}

TEST_F(MessageTest, RpcRequestEncodesEachValueWithItsTypeInTheDeclaredEncoding) {
    // The text holds one character that ISO-8859-1 has, ã, and one that it lacks, the euro sign,
    // so both ways of writing a character are exercised.
    const std::string chave = "São Paulo €";
    std::int32_t limite = 10;
    std::string mensagem;
    // The second argument is a Variant, which has no fixed XML type. The type written follows the
    // value it holds, so the integer 5 goes out as int.
    const TSoapRequest request =
        Write(Addresses(), "Consulta", {In(chave), In(Variant(5)), InOut(limite), Out(mensagem)});
    EXPECT_EQ(request.soapAction, "urn:Enderecos-IEnderecos#Consulta");
    EXPECT_EQ(request.contentType, "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(request.envelope.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // ã is one Latin-1 byte; the euro sign, beyond Latin-1, a character reference.
    EXPECT_TRUE(request.envelope.contains("S\xE3o Paulo &#8364;"));

    const auto parsed = ParseEnvelope(request.envelope);
    const QDomElement& operation = parsed.operation;
    EXPECT_EQ(operation.namespaceURI(), "urn:Enderecos-IEnderecos");
    // The encoding style is declared on the parent of the operation element, not on the operation
    // itself.
    EXPECT_EQ(operation.parentNode().toElement().attributeNS(kSoapEnvelopeNs, "encodingStyle"),
              "http://schemas.xmlsoap.org/soap/encoding/");
    // The out parameter is not sent.
    EXPECT_EQ(ChildNames(operation), (std::vector<std::string>{"chave", "filtro", "limite"}));
    const struct {
        const char* element;
        const char* type;
        const char* text;
    } expected[] = {
        {"chave", "string", "São Paulo €"}, {"filtro", "int", "5"}, {"limite", "int", "10"}};
    for (const auto& e : expected) {
        const QDomElement element = operation.firstChildElement(e.element);
        // In the RPC style only the operation element carries the service namespace; its
        // parameters have none.
        EXPECT_TRUE(element.namespaceURI().isEmpty()) << e.element;
        EXPECT_EQ(XsiType(element, request.envelope),
                  std::make_pair(std::string(kXmlSchemaNamespace), std::string(e.type)));
        // The parser has undone both the encoding and the character reference, so the text must
        // equal the original UTF-8 string.
        EXPECT_EQ(element.text().toStdString(), e.text);
    }
}

TEST_F(MessageTest, RpcArraysAreSoapEncodingArraysOfTypedItems) {
    EnderecoArray enderecos;
    for (const char* cep : {"01001-000", "20040-002"}) {
        enderecos.push_back(std::make_unique<Endereco>());
        enderecos.back()->cep = cep;
    }
    const TSoapRequest request = Write(Addresses(), "Gravar", {In(enderecos)});
    const auto parsed = ParseEnvelope(request.envelope);
    const QDomElement array = parsed.operation.firstChildElement();
    EXPECT_EQ(XsiType(array, request.envelope),
              std::make_pair(std::string("http://schemas.xmlsoap.org/soap/encoding/"),
                             std::string("Array")));
    // The attribute has the form prefix:Endereco[2]. Taking the part after the colon leaves the
    // writer free to choose its prefix, while the number in brackets must match the two items
    // added above.
    EXPECT_EQ(
        array.attributeNS("http://schemas.xmlsoap.org/soap/encoding/", "arrayType").section(':', 1),
        "Endereco[2]");
    const auto items = ChildElements(array);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].localName(), "item");
    EXPECT_EQ(XsiType(items[1], request.envelope),
              std::make_pair(std::string("urn:Enderecos"), std::string("Endereco")));
    // Members of an RPC structure are always written, unqualified.
    EXPECT_EQ(ChildNames(items[1]), (std::vector<std::string>{"cep", "numero"}));
    // The loop above sets only cep. The number still goes out with its value 0, where a document
    // request would leave an unset optional member out.
    EXPECT_EQ(items[1].firstChildElement("numero").text(), "0");
}

TEST_F(MessageTest, RequestsThatCannotBeWrittenAreRefused) {
    const std::string text = "x";
    std::string answer;
    std::int32_t number = 0;
    const Variant nothing;
    // The literal is split because b is a hexadecimal digit: written in one piece, the escape
    // would take it in and give code 27 instead of code 1 followed by a letter.
    const std::string control = std::string("a\x01") + "b";
    // Consulta takes chave, filtro, limite and mensagem, in that order. Each case breaks one rule:
    // the number of arguments, the type of the first, the direction of the third, and the
    // characters that a text may hold.
    const struct {
        const char* operation;
        std::vector<TArgument> arguments;
        const char* message;
    } cases[] = {
        {"Consulta", {In(text)}, "Consulta takes 4 arguments, not 1"},
        {"Consulta",
         {In(number), In(nothing), InOut(number), Out(answer)},
         "Consulta: the argument chave is a std::string, not a std::int32_t"},
        {"Consulta",
         {In(text), In(nothing), In(number), Out(answer)},
         "Consulta: the argument limite must be passed with InOut"},
        {"Consulta",
         {In(control), In(nothing), InOut(number), Out(answer)},
         "The value of chave holds a control character that XML cannot carry (code 1)"},
    };
    for (const auto& c : cases) {
        try {
            // The arguments come from a vector, which the Write helper does not accept, so
            // WriteRequest is called directly.
            WriteRequest(Addresses(), Addresses().Operation(c.operation), c.arguments, types);
            ADD_FAILURE() << "written: " << c.message;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Only the types are taken out. The interface is still registered and Gravar is still found,
    // so the refusal comes from Endereco no longer having a registered XML name.
    types.UnregisterModule("Orders");
    EnderecoArray enderecos;
    enderecos.push_back(std::make_unique<Endereco>());
    EXPECT_THROW(Write(Addresses(), "Gravar", {In(enderecos)}), EInvalidOperation);
}

TEST_F(MessageTest, DocumentResponseReadsIntoTheRegisteredResultType) {
    // The first order holds an element that no member matches, an item whose type attribute names
    // the subclass, and notes repeated without an element around them. The second has a date that
    // is explicitly nil.
    const QByteArray response = SoapAnswer(
        "<BuscarPedidosResponse xmlns=\"http://example.com/orders\">"
        "<BuscarPedidosResult xmlns:t=\"http://example.com/orders/types\">"
        "<t:Pedido><t:Numero>42</t:Numero><t:Data>2024-05-01T10:20:30-03:00</t:Data>"
        "<t:Estado>Aberto</t:Estado><t:Desconhecido>ignored</t:Desconhecido>"
        "<t:Itens><t:Item><t:Codigo>A1</t:Codigo><t:Valor>12.50</t:Valor></t:Item>"
        "<t:Item "
        "xsi:type=\"t:ItemLote\"><t:Codigo>B2</t:Codigo><t:Lote>L9</t:Lote></t:Item></t:Itens>"
        "<t:Notas>a</t:Notas><t:Notas>b</t:Notas></t:Pedido>"
        "<t:Pedido><t:Numero>43</t:Numero><t:Data xsi:nil=\"true\"/></t:Pedido>"
        "</BuscarPedidosResult></BuscarPedidosResponse>");
    TObjectArray<Pedido> pedidos;
    const std::vector<std::string> numeros;
    const TArgument arguments[] = {In(numeros)};
    // The result is passed as a type description and an untyped address, so both must name the
    // same C++ type. The compiler cannot check that they agree.
    ReadResponse(Orders(), Orders().Operation("BuscarPedidos"), response,
                 {&TypeOf<TObjectArray<Pedido>>(), &pedidos}, arguments, types);

    ASSERT_EQ(pedidos.size(), 2u);
    const Pedido& first = *pedidos[0];
    EXPECT_EQ(first.Numero.Value(), "42");
    // The offset -03:00 is kept with the value, as minutes: 3 times 60, negative west of UTC.
    EXPECT_EQ(first.Data.Value()->UtcOffsetMinutes(), -180);
    EXPECT_EQ(first.Estado.Value(), Situacao::Aberto);
    // A member that the answer does not mention stays unspecified.
    EXPECT_FALSE(first.Principal.Specified());
    ASSERT_EQ(first.Itens.Value().size(), 2u);
    // The decimal keeps the text it was sent with, including the final zero.
    EXPECT_EQ(first.Itens.Value()[0]->Valor.Value()->XSText(), "12.50");
    // The cast succeeds only if the reader followed the type attribute and created an ItemLote. An
    // Item would have no place for Lote.
    const auto* lote = dynamic_cast<const ItemLote*>(first.Itens.Value()[1].get());
    ASSERT_NE(lote, nullptr);
    EXPECT_EQ(lote->Lote.Value(), "L9");
    EXPECT_EQ(first.Notas.Value(), (std::vector<std::string>{"a", "b"}));
    // A nil element differs from a missing one: the member counts as specified, but its value is a
    // null pointer.
    EXPECT_TRUE(pedidos[1]->Data.Specified());
    EXPECT_EQ(pedidos[1]->Data.Value(), nullptr);
}

TEST_F(MessageTest, RpcResponseFollowsReferencesAndReadsOutParameters) {
    // The result is only a reference here. The return element points to #1, the array, whose items
    // point to #2 and #3. These stand beside the response element rather than inside it, so the
    // reader has to resolve ids across the whole body.
    const QByteArray response = SoapAnswer(
        "<NS1:ConsultaResponse xmlns:NS1=\"urn:Enderecos-IEnderecos\" xmlns:NS2=\"urn:Enderecos\">"
        "<return href=\"#1\"/><limite xsi:type=\"xsd:int\">2</limite>"
        "<mensagem xsi:type=\"xsd:string\">ok</mensagem></NS1:ConsultaResponse>"
        "<NS2:EnderecoArray xmlns:NS2=\"urn:Enderecos\" id=\"1\" xsi:type=\"enc:Array\" "
        "enc:arrayType=\"NS2:Endereco[2]\">"
        "<item href=\"#2\"/><item href=\"#3\"/></NS2:EnderecoArray>"
        "<NS2:Endereco xmlns:NS2=\"urn:Enderecos\" id=\"2\" "
        "xsi:type=\"NS2:Endereco\"><cep>01001-000</cep><numero>7</numero></NS2:Endereco>"
        "<NS2:Endereco xmlns:NS2=\"urn:Enderecos\" id=\"3\" "
        "xsi:type=\"NS2:Endereco\"><cep>20040-002</cep><numero>9</numero></NS2:Endereco>");
    const std::string chave;
    const Variant filtro;
    std::int32_t limite = 10;
    std::string mensagem;
    EnderecoArray enderecos;
    // The reader stores values through these arguments: limite changes from 10 to 2 and mensagem
    // is filled, while the two In arguments are only input.
    const TArgument arguments[] = {In(chave), In(filtro), InOut(limite), Out(mensagem)};
    ReadResponse(Addresses(), Addresses().Operation("Consulta"), response,
                 {&TypeOf<EnderecoArray>(), &enderecos}, arguments, types);
    ASSERT_EQ(enderecos.size(), 2u);
    EXPECT_EQ(enderecos[0]->cep, "01001-000");
    EXPECT_EQ(enderecos[1]->numero, 9);
    EXPECT_EQ(limite, 2);
    EXPECT_EQ(mensagem, "ok");
}

TEST_F(MessageTest, ResultWrittenAsARepeatedElementReadsAsAnArray) {
    const std::string numero;
    // The old entry must be gone afterwards, which shows that reading replaces the result instead
    // of adding to it.
    std::vector<std::string> notas{"old"};
    const TArgument arguments[] = {In(numero)};
    // Each BuscarNotasResult element is one entry of the array. BuscarPedidos differs: there a
    // single result element holds all the Pedido items.
    ReadResponse(Orders(), Orders().Operation("BuscarNotas"),
                 SoapAnswer("<BuscarNotasResponse><BuscarNotasResult>a</BuscarNotasResult>"
                            "<BuscarNotasResult>b</BuscarNotasResult></BuscarNotasResponse>"),
                 {&TypeOf<std::vector<std::string>>(), &notas}, arguments, types);
    EXPECT_EQ(notas, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessageTest, AFaultRaisesTheServicesOwnWords) {
    const QByteArray response = SoapAnswer(
        "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>CEP inexistente</faultstring>"
        "<faultactor>urn:cep</faultactor><detail><erro "
        "xmlns=\"urn:x\">404</erro></detail></soap:Fault>");
    EnderecoArray enderecos;
    try {
        // No place for a result is given, since the fault has to be raised before any result would
        // be stored.
        ReadResponse(Addresses(), Addresses().Operation("Gravar"), response, {},
                     std::vector{In(enderecos)}, types);
        FAIL() << "a fault was read as an answer";
    } catch (const ESoapFault& fault) {
        EXPECT_STREQ(fault.what(),
                     "The service refused the request: CEP inexistente [soap:Server]");
        EXPECT_EQ(fault.FaultCode(), "soap:Server");
        EXPECT_EQ(fault.FaultActor(), "urn:cep");
        // Only the content of the detail is looked for, so the test does not depend on how its XML
        // is written out again.
        EXPECT_NE(fault.Detail().find("404"), std::string::npos);
    }
}

TEST_F(MessageTest, AnswersThatAreNoResponseRaiseClearErrors) {
    // In order: a page that is not SOAP, an envelope in the SOAP 1.2 namespace, a document type
    // declaration, a message cut off in the middle, an empty body, and a response without the
    // expected result element. The declaration is refused as such, so its entity is not expanded.
    const struct {
        QByteArray response;
        const char* message;
    } cases[] = {
        {"<html><body>Bad gateway</body></html>",
         "The answer is no SOAP envelope (its first element is html)"},
        {"<e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Body/></e:Envelope>",
         "The service answered in SOAP 1.2, which this client does not speak"},
        {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\">]><x>&a;</x>",
         "a document type declaration is not allowed in a SOAP message"},
        {"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>",
         "The answer is not well-formed XML"},
        {SoapAnswer(""), "The answer to BuscarNotas is empty"},
        {SoapAnswer("<BuscarNotasResponse><Outro/></BuscarNotasResponse>"),
         "The answer to BuscarNotas carries no result (no element BuscarNotasResult)"},
    };
    const std::string numero;
    std::vector<std::string> notas;
    const TArgument arguments[] = {In(numero)};
    for (const auto& c : cases) {
        try {
            ReadResponse(Orders(), Orders().Operation("BuscarNotas"), c.response,
                         {&TypeOf<std::vector<std::string>>(), &notas}, arguments, types);
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "read: " << c.message;
        } catch (const ESoapError& error) {
            // Only part of the message is compared, which leaves room for further details such as
            // a parser's own words. All six cases must raise an ESoapError, so a caller can handle
            // them with one catch.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(MessageTest, AValueThatDoesNotReadAsItsTypeNamesItsElement) {
    const std::string chave;
    const Variant filtro;
    std::int32_t limite = 0;
    std::string mensagem;
    const TArgument arguments[] = {In(chave), In(filtro), InOut(limite), Out(mensagem)};
    try {
        // The empty return element has no target, so the failure must come from limite, where dez
        // is no number. The message names both the element and the text.
        ReadResponse(Addresses(), Addresses().Operation("Consulta"),
                     SoapAnswer("<r><return/><limite>dez</limite></r>"), {}, arguments, types);
        FAIL() << "a text was read as a number";
    } catch (const ESoapError& error) {
        EXPECT_STREQ(error.what(),
                     "The answer's element limite cannot be read: 'dez' is not a valid xsd:int");
    }
}

TEST_F(MessageTest, AMessageFreesEveryObjectItHoldsExactlyOnce) {
    // The counter is shared by the whole test program, and objects freed in earlier tests may have
    // raised it, so it starts again from zero.
    FreedObjects::count = 0;
    {
        auto pedido = std::make_unique<Pedido>();
        pedido->Principal.Set(std::make_unique<Item>());
        TObjectArray<Item> itens;
        for (int i = 0; i < 3; ++i)
            itens.push_back(std::make_unique<ItemLote>());
        pedido->Itens.Set(std::move(itens));
        // Replacing a nested object frees the one it held.
        pedido->Principal.Set(std::make_unique<Item>());
        // Only the first main item is gone so far. Moving the three items into the order must not
        // free any of them.
        EXPECT_EQ(FreedObjects::count, 1);
    }
    // The order, its main item and its three items.
    EXPECT_EQ(FreedObjects::count, 6);

    // Reading an answer into a result frees what the result held.
    TObjectArray<Pedido> pedidos;
    pedidos.push_back(std::make_unique<Pedido>());
    // The reset comes after the old order is created, so that the count below covers the reading
    // alone.
    FreedObjects::count = 0;
    const std::vector<std::string> numeros;
    const TArgument arguments[] = {In(numeros)};
    ReadResponse(Orders(), Orders().Operation("BuscarPedidos"),
                 SoapAnswer("<r><BuscarPedidosResult><Pedido/></BuscarPedidosResult></r>"),
                 {&TypeOf<TObjectArray<Pedido>>(), &pedidos}, arguments, types);
    // The one object freed is the order that was there before. The new one is still held by
    // pedidos, so a count of 2 would mean that something was freed too early or twice.
    EXPECT_EQ(FreedObjects::count, 1);
    EXPECT_EQ(pedidos.size(), 1u);
}

} // namespace
} // namespace korvu::soap::testing
