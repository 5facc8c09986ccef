#pragma once
// SOAP messages for the tests of web-service calls: envelopes read with Qt's DOM, a parser
// of the tests' own rather than the layer's reader, and answers wrapped in an envelope.

#include <QByteArray>
#include <QDomDocument>

#include <string>
#include <utility>
#include <vector>

namespace korvu::testing {

inline constexpr const char* kSoapEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

struct ParsedEnvelope {
    QDomDocument document;
    /// The first element of the body: the operation of a request.
    QDomElement operation;
};

/// Parses a request; fails the test when it is no well-formed SOAP 1.1 envelope.
ParsedEnvelope ParseEnvelope(const QByteArray& xml);

std::vector<QDomElement> ChildElements(const QDomElement& parent);
/// The local names of the child elements, in order.
std::vector<std::string> ChildNames(const QDomElement& parent);

/// The xsi:type of an element as namespace and local name. The writer never reuses a prefix
/// for another namespace, so its declaration is found in the message's text.
std::pair<std::string, std::string> XsiType(const QDomElement& element, const QByteArray& xml);

/// `body` inside a SOAP 1.1 envelope declaring the prefixes soap, xsi, xsd and enc.
QByteArray SoapAnswer(const char* body);

} // namespace korvu::testing
