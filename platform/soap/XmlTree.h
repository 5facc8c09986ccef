#pragma once
// A SOAP response read whole into a small tree of elements, so that the reader can follow
// the references of SOAP encoding (href="#id") and look members up by name. Built with
// QXmlStreamReader; a document type declaration is refused (a SOAP message never carries
// one) and so is nesting deeper than kMaxXmlDepth.

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

namespace korvu::soap {

inline constexpr int kMaxXmlDepth = 200;

struct TXmlAttribute {
    std::string ns;
    std::string name;
    std::string value;
};

struct TXmlElement {
    std::string ns;
    std::string name;
    std::vector<TXmlAttribute> attributes;
    /// The text directly inside the element, its parts joined.
    std::string text;
    std::vector<TXmlElement> children;
    /// xsi:type, its prefix resolved; empty when the element has none.
    std::string typeNs;
    std::string typeName;

    /// The value of the attribute `name` in namespace `ns`; empty when it is absent.
    std::string Attribute(std::string_view ns, std::string_view name) const;
    /// xsi:nil="true" (or "1").
    bool IsNil() const;
    /// The first child whose local name is `name`, whatever its namespace; nullptr if none.
    const TXmlElement* Child(std::string_view name) const;
    /// The first child element; nullptr when there is none.
    const TXmlElement* FirstChild() const { return children.empty() ? nullptr : &children[0]; }
    /// The children written back as XML text, each declaring the namespaces it uses.
    std::string InnerXml() const;
};

/// Reads `document` into its root element. Throws ESoapError with the parser's message and
/// position for anything that is not well-formed XML.
TXmlElement ParseXml(const QByteArray& document);

} // namespace korvu::soap
