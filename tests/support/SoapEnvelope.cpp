/*
 * Builds and reads SOAP messages for tests, reporting a malformed envelope through Google Test
 * expectations instead of exceptions. ParseEnvelope yields the operation element, which a test
 * then walks with ChildElements or ChildNames, while XsiType goes back to the raw bytes to resolve
 * a type's prefix.
 */
#include "tests/support/SoapEnvelope.h"

#include <gtest/gtest.h>

namespace korvu::testing {

ParsedEnvelope ParseEnvelope(const QByteArray& xml) {
    ParsedEnvelope parsed;
    QString error;
    // Namespace processing is on (the `true`), since localName and namespaceURI stay empty without
    // it. EXPECT lets the function go on and return after a failure; the later steps then work on
    // null elements.
    EXPECT_TRUE(parsed.document.setContent(xml, true, &error)) << error.toStdString() << "\n"
                                                               << xml.toStdString();
    const QDomElement envelope = parsed.document.documentElement();
    EXPECT_EQ(envelope.namespaceURI().toStdString(), kSoapEnvelopeNs);
    EXPECT_EQ(envelope.localName(), "Envelope");
    const QDomElement body = envelope.firstChildElement();
    EXPECT_EQ(body.localName(), "Body");
    EXPECT_EQ(body.namespaceURI().toStdString(), kSoapEnvelopeNs);
    parsed.operation = body.firstChildElement();
    return parsed;
}

std::vector<QDomElement> ChildElements(const QDomElement& parent) {
    std::vector<QDomElement> result;
    // nextSiblingElement passes over text and comments, so blanks between elements never show up
    // in the result.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        result.push_back(e);
    return result;
}

std::vector<std::string> ChildNames(const QDomElement& parent) {
    std::vector<std::string> names;
    for (const auto& e : ChildElements(parent))
        names.push_back(e.localName().toStdString());
    return names;
}

std::pair<std::string, std::string> XsiType(const QDomElement& element, const QByteArray& xml) {
    const QString type = element.attributeNS(kXsiNs, "type");
    const QByteArray declaration = "xmlns:" + type.section(':', 0, 0).toUtf8() + "=\"";
    const qsizetype start = xml.indexOf(declaration);
    // A type without a prefix, such as "string", looks for `xmlns:string="`, finds nothing and
    // comes back whole with no namespace.
    if (start < 0)
        return {"", type.toStdString()};
    const qsizetype from = start + declaration.size();
    // For "xsd:string" the namespace is the text between the quotes of `xmlns:xsd="..."`, the name
    // "string".
    return {xml.mid(from, xml.indexOf('"', from) - from).toStdString(),
            type.section(':', 1).toStdString()};
}

QByteArray SoapAnswer(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>") +
           body + "</soap:Body></soap:Envelope>";
}

} // namespace korvu::testing
