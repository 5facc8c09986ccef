/*
 * Parses a document into a tree of elements, answers lookups in it and writes parts of it back as
 * XML. One builder serves one document: it pulls tokens from the stream reader and calls itself
 * for each nested element, so the call depth follows the nesting. Beside the reader it keeps a
 * stack of the namespace prefixes in scope, because the parser resolves prefixes in names but not
 * those inside an attribute's value, as xsi:type has them.
 */
#include "platform/soap/XmlTree.h"

#include "platform/soap/SoapErrors.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

namespace korvu::soap {
namespace {

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

std::string Std(QStringView text) {
    return text.toString().toStdString();
}

QString Qt(const std::string& text) {
    return QString::fromStdString(text);
}

class TTreeBuilder {
public:
    explicit TTreeBuilder(const QByteArray& document) : reader_(document) {}

    TXmlElement Build() {
        TXmlElement root;
        bool haveRoot = false;
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::DTD:
                Fail("a document type declaration is not allowed in a SOAP message");
            case QXmlStreamReader::StartElement:
                root = ReadElement(1);
                haveRoot = true;
                break;
            default:
                break;
            }
        }
        // The reader counts as being at its end after an error, so the loops stop there too. The
        // error is tested before the missing root so that the parser's own message is the one
        // reported.
        if (reader_.hasError())
            Fail(Std(reader_.errorString()));
        if (!haveRoot)
            Fail("the document holds no element");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) {
        throw ESoapError("The answer is not well-formed XML (line " +
                         std::to_string(reader_.lineNumber()) + ", column " +
                         std::to_string(reader_.columnNumber()) + "): " + reason);
    }

    // Reads the element at the reader's start element, up to and including its end.
    TXmlElement ReadElement(int depth) {
        // Checked before anything is read or any recursion starts, which bounds the call stack.
        // The root has depth 1, so depth 200 is still accepted and 201 is refused.
        if (depth > kMaxXmlDepth)
            Fail("elements are nested more than " + std::to_string(kMaxXmlDepth) + " deep");
        PushScope();
        TXmlElement element;
        element.ns = Std(reader_.namespaceUri());
        element.name = Std(reader_.name());
        for (const auto& attribute : reader_.attributes())
            element.attributes.push_back(
                {Std(attribute.namespaceUri()), Std(attribute.name()), Std(attribute.value())});
        // Must follow PushScope and the copying of the attributes: the prefix used in xsi:type may
        // be declared on this very element.
        ResolveType(element);
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
                element.children.push_back(ReadElement(depth + 1));
                break;
            case QXmlStreamReader::Characters:
                element.text += Std(reader_.text());
                break;
            case QXmlStreamReader::EndElement:
                // The recursive call has consumed the end of each child, so this end closes the
                // current element, and the prefixes it declared go out of scope with it.
                scopes_.pop_back();
                return element;
            case QXmlStreamReader::DTD:
                Fail("a document type declaration is not allowed in a SOAP message");
            default:
                break;
            }
        }
        Fail(reader_.hasError() ? Std(reader_.errorString()) : "the document ends too early");
    }

    void PushScope() {
        // Each level starts as a copy of the enclosing one, so an inner declaration hides an outer
        // one with the same prefix, and popping the level brings the outer one back.
        std::map<std::string, std::string> scope =
            scopes_.empty() ? std::map<std::string, std::string>{} : scopes_.back();
        for (const auto& declaration : reader_.namespaceDeclarations())
            scope[Std(declaration.prefix())] = Std(declaration.namespaceUri());
        scopes_.push_back(std::move(scope));
    }

    // xsi:type="prefix:name", the prefix looked up among the declarations in scope.
    void ResolveType(TXmlElement& element) {
        const std::string type = element.Attribute(kXsiNamespace, "type");
        if (type.empty())
            return;
        const std::size_t colon = type.find(':');
        const std::string prefix = colon == std::string::npos ? "" : type.substr(0, colon);
        // For "xsd:int" the prefix is "xsd" and the name "int". A type without a colon looks up
        // the empty prefix, under which the default namespace is kept. An undeclared prefix is no
        // error: the namespace stays empty and the name is still set.
        const auto found = scopes_.back().find(prefix);
        element.typeNs = found == scopes_.back().end() ? "" : found->second;
        element.typeName = colon == std::string::npos ? type : type.substr(colon + 1);
    }

    QXmlStreamReader reader_;
    std::vector<std::map<std::string, std::string>> scopes_;
};

void WriteElement(QXmlStreamWriter& writer, const TXmlElement& element) {
    // Given a namespace rather than a prefix, the writer declares the namespace itself where it is
    // not yet in scope, so the prefixes of the source document are not needed.
    writer.writeStartElement(Qt(element.ns), Qt(element.name));
    for (const auto& attribute : element.attributes)
        writer.writeAttribute(Qt(attribute.ns), Qt(attribute.name), Qt(attribute.value));
    writer.writeCharacters(Qt(element.text));
    for (const auto& child : element.children)
        WriteElement(writer, child);
    writer.writeEndElement();
}

} // namespace

std::string TXmlElement::Attribute(std::string_view attributeNs,
                                   std::string_view attributeName) const {
    for (const auto& attribute : attributes)
        if (attribute.ns == attributeNs && attribute.name == attributeName)
            return attribute.value;
    return {};
}

bool TXmlElement::IsNil() const {
    const std::string nil = Attribute(kXsiNamespace, "nil");
    return nil == "true" || nil == "1";
}

const TXmlElement* TXmlElement::Child(std::string_view childName) const {
    // The result points into this element's own children, so it lasts only as long as the tree is
    // alive and unchanged.
    for (const auto& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

std::string TXmlElement::InnerXml() const {
    QString xml;
    QXmlStreamWriter writer(&xml);
    // The children follow one another without a common root or an XML declaration. The element's
    // own text is left out, and no children give an empty string.
    for (const auto& child : children)
        WriteElement(writer, child);
    return xml.toStdString();
}

TXmlElement ParseXml(const QByteArray& document) {
    return TTreeBuilder(document).Build();
}

} // namespace korvu::soap
