/*
 * Turns a call's arguments into the bytes of a SOAP 1.1 request, and a response's bytes back into
 * C++ values. WriteRequest checks the arguments, has TEnvelopeWriter build the envelope as text
 * and then encodes it; ReadResponse parses the answer, raises faults and lets TResponseReader fill
 * the result and the out parameters. Both sides walk values recursively by their type descriptors,
 * and the binding style steers both. A layout rule changed on one side, such as when an array gets
 * a wrapping element, must be changed on the other too.
 */
#include "platform/soap/SoapMessage.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/XmlTree.h"

#include <QXmlStreamWriter>

#include <map>

namespace korvu::soap {
namespace {

constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
// Recognised only so that ResponseBody can name the version mismatch in its error.
constexpr const char* kSoap12EnvelopeNs = "http://www.w3.org/2003/05/soap-envelope";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Where and how one value is written.
struct TElementSpec {
    std::string name;
    /// The element's namespace; empty: unqualified.
    std::string ns;
    /// The namespace of the members or items inside, instead of their registered one.
    std::string contentNs;
    /// For an array, the element of its items; empty: the element repeated per item.
    std::string itemName;
};

// A character XML 1.0 cannot carry, or 0 when the text has none.
char32_t ForbiddenCharacter(const QString& text) {
    // Goes by code points, so a character outside the basic plane is tested once, not as two
    // surrogates. A vertical tab (0x0B) makes the function answer 11.
    for (const char32_t c : text.toUcs4())
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF)
            return c;
    return 0;
}

// ISO-8859-1 bytes; a character beyond it becomes a character reference.
QByteArray EncodeLatin1(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // For example, U+00E9 becomes the single byte E9, while the euro sign U+20AC becomes the
    // reference &#8364;. This runs on the finished envelope, after the writer has escaped its
    // text, so the ampersand of a reference is not escaped again.
    for (const char32_t c : text.toUcs4()) {
        if (c <= 0xFF)
            bytes.append(static_cast<char>(c));
        else
            bytes.append("&#" + QByteArray::number(static_cast<qulonglong>(c)) + ";");
    }
    return bytes;
}

QByteArray Encode(const QString& text, const std::string& encoding) {
    if (SameText(encoding, "utf-8"))
        return text.toUtf8();
    if (SameText(encoding, "ISO-8859-1") || SameText(encoding, "latin1"))
        return EncodeLatin1(text);
    // WriteRequest replaces an empty encoding before calling, so this concerns names that are
    // neither of the two; the call then fails before anything is sent.
    throw EInvalidOperation("The character encoding " + encoding + " is not supported");
}

// Builds one envelope and is then used up, since the text and the prefix numbers are not reset.
// The stack of scopes mirrors the open elements, which is how a namespace declared on an ancestor
// is reused instead of declared again.
class TEnvelopeWriter {
public:
    TEnvelopeWriter(const TRemotableRegistry& types, bool encoded)
        : types_(types), encoded_(encoded), xml_(&text_) {}

    QString Write(const TInvokableInfo& service, const TOperationInfo& operation,
                  std::span<const TArgument> arguments) {
        // Opened directly because Start would give the envelope a generated prefix. The prefixes
        // declared next are fixed: other methods write SOAP-ENV, xsd, xsi and SOAP-ENC literally
        // into names and attribute values and rely on them being in scope.
        xml_.writeStartElement("SOAP-ENV:Envelope");
        // Declare records into the innermost scope, so one must exist before the first
        // declaration.
        scopes_.emplace_back();
        Declare(kEnvelopeNs, "SOAP-ENV");
        Declare(kXmlSchemaNamespace, "xsd");
        Declare(kXsiNs, "xsi");
        if (encoded_)
            Declare(kEncodingNs, "SOAP-ENC");
        Start(kEnvelopeNs, "Body");
        if (encoded_)
            xml_.writeAttribute("SOAP-ENV:encodingStyle", kEncodingNs);
        // The service's namespace normally gets the first generated prefix here, so the operation
        // ConsultaCep is written as NS1:ConsultaCep.
        Start(service.Namespace(), operation.Name());
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            // Arguments and parameters are paired by position; CheckArguments must have confirmed
            // that the counts match, or this index could run past the end.
            const TParamInfo& param = operation.Params()[i];
            // An out parameter has no value to send. The elements of the others are unqualified in
            // RPC style and in the service's namespace in document style.
            if (param.direction != TParamDirection::Out)
                Value({param.name, encoded_ ? "" : service.Namespace(), param.ns,
                       param.arrayItemName},
                      *param.type, arguments[i].value);
        }
        End();
        End();
        End();
        return text_;
    }

private:
    void Declare(const std::string& ns, const std::string& prefix) {
        xml_.writeNamespace(Q(ns), Q(prefix));
        scopes_.back().emplace_back(ns, prefix);
    }

    // Searches from the innermost element outwards. Prefixes are not reused within an envelope, so
    // one found on an ancestor cannot have been given another meaning further in.
    std::string Lookup(const std::string& ns) const {
        for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
            for (const auto& [declared, prefix] : *scope)
                if (declared == ns)
                    return prefix;
        return {};
    }

    // Numbers only go up. Two sibling elements that each declare the same namespace therefore get,
    // say, NS2 and NS3, because the first declaration went out of scope with its element.
    std::string NewPrefix() { return "NS" + std::to_string(nextPrefix_++); }

    // The prefix of `ns`, declared on the element being started when none is in scope.
    std::string Prefix(const std::string& ns) {
        // Call this only while the start tag is still open, before text or children are written:
        // QXmlStreamWriter would otherwise put the declaration on the next child, out of reach of
        // the name that needs it.
        std::string prefix = Lookup(ns);
        if (prefix.empty()) {
            prefix = NewPrefix();
            Declare(ns, prefix);
        }
        return prefix;
    }

    void Start(const std::string& ns, const std::string& name) {
        // The prefix is part of the tag's name and so must be chosen before the element is opened,
        // but its declaration belongs to the new element and can only follow once that element has
        // its own scope.
        std::string prefix = ns.empty() ? "" : Lookup(ns);
        const bool declare = !ns.empty() && prefix.empty();
        if (declare)
            prefix = NewPrefix();
        xml_.writeStartElement(Q(prefix.empty() ? name : prefix + ":" + name));
        scopes_.emplace_back();
        if (declare)
            Declare(ns, prefix);
    }

    // Pops the scope together with the element, so each Start needs exactly one End; an unmatched
    // one would leave prefixes looking declared where they are not.
    void End() {
        xml_.writeEndElement();
        scopes_.pop_back();
    }

    void Text(const std::string& element, const std::string& text) {
        const QString value = Q(text);
        if (const char32_t c = ForbiddenCharacter(value))
            throw EConvertError("The value of " + element +
                                " holds a control character that XML cannot carry (code " +
                                std::to_string(static_cast<unsigned>(c)) + ")");
        xml_.writeCharacters(value);
    }

    // The qualified name of a type for xsi:type and SOAP-ENC:arrayType.
    std::string TypeQName(const TTypeInfo& type) {
        // Arrays come first because they go by the generic SOAP type, with their item type in a
        // separate attribute. Built-in schema types need no registration; the rest are looked up.
        // The call may declare a namespace on the open element as a side effect.
        if (type.Kind() == TTypeKind::Array)
            return "SOAP-ENC:Array";
        if (!type.XsdName().empty())
            return "xsd:" + type.XsdName();
        const TRemotableTypeEntry* entry = types_.Find(type);
        if (!entry)
            throw EInvalidOperation("The type " + type.Name() + " is not registered");
        return entry->ns.empty() ? entry->xmlName : Prefix(entry->ns) + ":" + entry->xmlName;
    }

    // A nil element carries no xsi:type, in RPC style either.
    void Nil(const TElementSpec& spec) {
        Start(spec.ns, spec.name);
        xml_.writeAttribute("xsi:nil", "true");
        End();
    }

    void Value(const TElementSpec& spec, const TTypeInfo& type, const void* value) {
        // Arrays branch off before the nil test, so an empty array is written by ArrayValue and
        // not as xsi:nil. The nil test in turn must precede ObjectValue, whose argument is made by
        // dereferencing the object.
        if (type.Kind() == TTypeKind::Array)
            return ArrayValue(spec, static_cast<const TArrayType&>(type), value);
        if (type.IsNil(value))
            return Nil(spec);
        if (type.Kind() == TTypeKind::Class)
            return ObjectValue(spec, static_cast<const TClassInfo&>(type),
                               *static_cast<const TClassInfo&>(type).Object(value));
        Start(spec.ns, spec.name);
        // The declared type does not tell what a variant holds, so in both styles the type of its
        // current value is written; the reader hands that name back to the conversion.
        if (type.Kind() == TTypeKind::Variant) {
            const auto& variantType = static_cast<const TVariantType&>(type);
            const Variant& variant = *static_cast<const Variant*>(value);
            xml_.writeAttribute("xsi:type", Q("xsd:" + variantType.XsdNameOf(variant)));
            Text(spec.name, variantType.ToText(variant));
        } else {
            if (encoded_)
                xml_.writeAttribute("xsi:type", Q(TypeQName(type)));
            Text(spec.name, static_cast<const TScalarType&>(type).ToText(value));
        }
        End();
    }

    void ObjectValue(const TElementSpec& spec, const TClassInfo& declared,
                     const TRemotable& object) {
        // The members written are those of the object's runtime class. In document style xsi:type
        // appears only when that class differs from the declared one, since the reader would
        // otherwise create the declared class and lose the subclass's members.
        const TClassInfo& actual = object.ClassInfo();
        Start(spec.ns, spec.name);
        if (encoded_ || &actual != &declared)
            xml_.writeAttribute("xsi:type", Q(TypeQName(actual)));
        Members(actual, object, spec.contentNs);
        End();
    }

    // The namespace of the members `type` declares: its own registration's, else that of
    // the object's class.
    std::string MemberNamespace(const TClassInfo& type, const TRemotable& object) const {
        // An ancestor registered under its own namespace keeps it for the members it declares,
        // even inside a subclass from another namespace.
        if (const TRemotableTypeEntry* entry = types_.Find(type))
            return entry->ns;
        if (const TRemotableTypeEntry* entry = types_.Find(object.ClassInfo()))
            return entry->ns;
        throw EInvalidOperation("The message class " + object.ClassInfo().Name() +
                                " is not registered");
    }

    void Members(const TClassInfo& type, const TRemotable& object, const std::string& contentNs) {
        // Ancestors go first, so the elements run from the base class down to the most derived
        // one, each class in its own property order.
        if (type.Parent())
            Members(*type.Parent(), object, contentNs);
        // RPC members are unqualified. In document style a namespace given for the parameter's
        // content overrides the registered one, for inherited members too.
        const std::string ns = encoded_             ? ""
                               : !contentNs.empty() ? contentNs
                                                    : MemberNamespace(type, object);
        // Members that are not stored are left out altogether, not written as nil. The content
        // namespace is not passed further down: an object inside a member falls back to its own
        // registration.
        for (const TPropertyInfo& property : type.Properties())
            if (property.IsStored(object))
                Value({property.name, ns, {}, types_.ArrayItemName(type, property.name)},
                      *property.type, property.Field(object));
    }

    void ArrayValue(const TElementSpec& spec, const TArrayType& type, const void* array) {
        const TTypeInfo& item = type.ItemType();
        const std::size_t count = type.Count(array);
        // Without an item name there is no wrapping element: a member Volume with three items
        // becomes three Volume elements, and an empty array writes nothing.
        // TResponseReader::Repeated tests the same condition.
        if (!encoded_ && spec.itemName.empty()) {
            for (std::size_t i = 0; i < count; ++i)
                Value({spec.name, spec.ns, spec.contentNs, {}}, item, type.Item(array, i));
            return;
        }
        Start(spec.ns, spec.name);
        // In document style the items take the content namespace if there is one, else that of the
        // array's own element.
        TElementSpec itemSpec{
            spec.itemName, spec.contentNs.empty() ? spec.ns : spec.contentNs, spec.contentNs, {}};
        if (encoded_) {
            // The items of a variant array may differ in type, so the array is declared as anyType
            // and each item that is not nil states its own type. Working out the name here, with
            // the start tag open, lets its namespace be declared on the array element.
            const std::string itemType =
                item.Kind() == TTypeKind::Variant ? "xsd:anyType" : TypeQName(item);
            xml_.writeAttribute("xsi:type", "SOAP-ENC:Array");
            // The count is part of the value: three items of type xsd:string give "xsd:string[3]",
            // and an empty array gives "[0]".
            xml_.writeAttribute("SOAP-ENC:arrayType",
                                Q(itemType + "[" + std::to_string(count) + "]"));
            // RPC items are unqualified and are called "item" unless a name is registered.
            itemSpec = {spec.itemName.empty() ? "item" : spec.itemName, "", {}, {}};
        }
        for (std::size_t i = 0; i < count; ++i)
            Value(itemSpec, item, type.Item(array, i));
        End();
    }

    const TRemotableRegistry& types_;
    // True for RPC style: values carry their types and members have no namespace.
    bool encoded_;
    // Declared before the stream writer that fills it, so that it is built first and destroyed
    // last.
    QString text_;
    QXmlStreamWriter xml_;
    // One list of namespace and prefix pairs per open element, the innermost last.
    std::vector<std::vector<std::pair<std::string, std::string>>> scopes_;
    int nextPrefix_ = 1;
};

// Reads values out of a response's body.
class TResponseReader {
public:
    TResponseReader(const TXmlElement& body, const TRemotableRegistry& types, bool encoded)
        : types_(types), encoded_(encoded) {
        // The whole body is indexed before anything is read, because a reference may point
        // forwards or to an element beside the operation's wrapper. The index holds pointers into
        // the tree, so the parsed document must outlive the reader.
        Index(body);
    }

    void Read(const TXmlElement& element, const TTypeInfo& type, void* value,
              const std::string& itemName, int depth = 0) {
        // Limits the recursion. Resolve catches an href that leads back to itself, but not an
        // object whose member refers to the object again; following that would not end without
        // this count.
        if (depth > kMaxXmlDepth)
            throw ESoapError("The answer's values are nested more than " +
                             std::to_string(kMaxXmlDepth) + " deep");
        // References are followed first because the nil mark, the type name and the content stand
        // on the element referred to.
        const TXmlElement& e = Resolve(element);
        if (type.Kind() == TTypeKind::Array)
            return ReadArray(e, static_cast<const TArrayType&>(type), value, itemName, depth);
        if (e.IsNil())
            return type.SetNil(value);
        // Only conversion errors are caught, and they leave as ESoapError, so the innermost
        // element that could not be read is the one named; the outer levels let it pass.
        try {
            switch (type.Kind()) {
            case TTypeKind::Class:
                return ReadObject(e, static_cast<const TClassInfo&>(type), value, depth);
            // A type name from outside the XML Schema namespace is passed as empty, so it is not
            // mistaken for a built-in type of the same name.
            case TTypeKind::Variant:
                *static_cast<Variant*>(value) = static_cast<const TVariantType&>(type).FromText(
                    e.text, e.typeNs == kXmlSchemaNamespace ? e.typeName : "");
                return;
            default:
                return ReadScalar(e, static_cast<const TScalarType&>(type), value);
            }
        } catch (const EConvertError& error) {
            throw ESoapError("The answer's element " + e.name + " cannot be read: " + error.what());
        }
    }

    // An array whose items are the elements `items` (an array written as a repeated element).
    void ReadItems(const std::vector<const TXmlElement*>& items, const TArrayType& type,
                   void* array, int depth = 0) {
        // Whatever the caller's array held is dropped first. Each appended slot is filled before
        // the next is added, so a failure part way leaves the items read so far.
        type.Clear(array);
        for (const TXmlElement* item : items)
            Read(*item, type.ItemType(), type.Append(array), {}, depth + 1);
    }

    // True when an array member or result is written as its element repeated per item.
    bool Repeated(const TTypeInfo& type, const std::string& itemName) const {
        // Must agree with the condition in ArrayValue, or arrays written by one side would be
        // misread by the other.
        return type.Kind() == TTypeKind::Array && !encoded_ && itemName.empty();
    }

private:
    void Index(const TXmlElement& element) {
        // If an id occurs twice, emplace keeps the first element.
        if (const std::string id = element.Attribute("", "id"); !id.empty())
            ids_.emplace(id, &element);
        for (const auto& child : element.children)
            Index(child);
    }

    const TXmlElement& Resolve(const TXmlElement& element) const {
        const TXmlElement* target = &element;
        // An href "#2" leads to the element whose id is "2", and "2" without the hash works as
        // well. The target may be a reference itself; a chain that exceeds the hop limit is
        // reported as a circle.
        for (int hops = 0; hops <= kMaxXmlDepth; ++hops) {
            const std::string href = target->Attribute("", "href");
            if (href.empty())
                return *target;
            const auto found = ids_.find(href.starts_with('#') ? href.substr(1) : href);
            if (found == ids_.end())
                throw ESoapError("The answer refers to " + href + ", which it does not hold");
            target = found->second;
        }
        throw ESoapError("The answer's references run in a circle");
    }

    static void ReadScalar(const TXmlElement& e, const TScalarType& type, void* value) {
        // Content with child elements is handed over as its markup, so a text value that holds
        // unescaped XML is not cut down to the text around it.
        type.FromText(e.children.empty() ? e.text : e.InnerXml(), value);
    }

    void ReadObject(const TXmlElement& e, const TClassInfo& declared, void* value, int depth) {
        const TClassInfo* actual = &declared;
        // The stated type is followed only if it is registered, is a class and inherits from the
        // declared one. Otherwise the declared class is read, so an unknown type name is no error.
        if (!e.typeName.empty())
            if (const TRemotableTypeEntry* entry = types_.FindByXmlName(e.typeNs, e.typeName);
                entry && entry->type->Kind() == TTypeKind::Class &&
                static_cast<const TClassInfo*>(entry->type)->InheritsFrom(declared))
                actual = static_cast<const TClassInfo*>(entry->type);
        // The object is handed over only after all its members are read; if one fails, the
        // unique_ptr frees it and the caller's value is left as it was.
        std::unique_ptr<TRemotable> object = actual->Create();
        Members(*actual, *object, e, depth);
        declared.SetObject(value, std::move(object));
    }

    void Members(const TClassInfo& type, TRemotable& object, const TXmlElement& e, int depth) {
        if (type.Parent())
            Members(*type.Parent(), object, e, depth);
        for (const TPropertyInfo& property : type.Properties()) {
            const std::string itemName = types_.ArrayItemName(type, property.name);
            bool found = false;
            if (Repeated(*property.type, itemName)) {
                // The repeated elements are gathered by local name, whatever their namespace. With
                // none present the member array is still cleared, but does not count as found.
                const auto items = Children(e, property.name);
                found = !items.empty();
                ReadItems(items, static_cast<const TArrayType&>(*property.type),
                          property.field(object), depth);
            } else if (const TXmlElement* child = e.Child(property.name)) {
                found = true;
                Read(*child, *property.type, property.field(object), itemName, depth + 1);
            }
            // Records that the element was present, even as nil, which the member's value alone
            // could not tell. A member without an element keeps what Create gave it.
            if (found && property.specified)
                *property.specified(object) = true;
        }
    }

    void ReadArray(const TXmlElement& e, const TArrayType& type, void* array,
                   const std::string& itemName, int depth) {
        std::vector<const TXmlElement*> items;
        // In SOAP encoding the names of array items carry no meaning, so every child is an item.
        // In document style a registered item name filters out other children.
        for (const auto& child : e.children)
            if (encoded_ || itemName.empty() || child.name == itemName)
                items.push_back(&child);
        ReadItems(items, type, array, depth);
    }

public:
    static std::vector<const TXmlElement*> Children(const TXmlElement& e, const std::string& name) {
        std::vector<const TXmlElement*> result;
        for (const auto& child : e.children)
            if (child.name == name)
                result.push_back(&child);
        return result;
    }

private:
    const TRemotableRegistry& types_;
    bool encoded_;
    std::map<std::string, const TXmlElement*> ids_;
};

[[noreturn]] void RaiseFault(const TXmlElement& fault) {
    // A part that is absent yields an empty string, so an incomplete fault still reaches the
    // caller as ESoapFault.
    const auto text = [&](const char* name) {
        const TXmlElement* child = fault.Child(name);
        return child ? Trim(child->text) : std::string();
    };
    // A detail with child elements is kept as markup, one with text alone as the trimmed text.
    const TXmlElement* detail = fault.Child("detail");
    throw ESoapFault(text("faultcode"), text("faultstring"), text("faultactor"),
                     !detail                    ? ""
                     : detail->children.empty() ? Trim(detail->text)
                                                : detail->InnerXml());
}

const TXmlElement& ResponseBody(const TXmlElement& root) {
    // The general test below would reject this envelope too; testing first gives the more useful
    // message.
    if (root.ns == kSoap12EnvelopeNs)
        throw ESoapError("The service answered in SOAP 1.2, which this client does not speak");
    if (root.ns != kEnvelopeNs || root.name != "Envelope")
        throw ESoapError("The answer is no SOAP envelope (its first element is " + root.name + ")");
    for (const auto& child : root.children)
        if (child.ns == kEnvelopeNs && child.name == "Body")
            return child;
    throw ESoapError("The answer's envelope has no body");
}

bool IsAnsweredParam(const TOperationInfo& operation, const std::string& name) {
    // InOut parameters count as well, since the response carries them beside the result.
    for (const TParamInfo& param : operation.Params())
        if (param.direction != TParamDirection::In && param.name == name)
            return true;
    return false;
}

// The result's element: the registered return name, else the first element that is no out
// parameter.
const TXmlElement& ResultElement(const TOperationInfo& operation, const TXmlElement& wrapper) {
    const TXmlElement* result = nullptr;
    // A registered name is binding: if no such element exists the call fails, with no fallback to
    // position. Without one, a response holding the out parameter info and then return yields
    // return.
    if (!operation.ReturnName().empty())
        result = wrapper.Child(operation.ReturnName());
    else
        for (const auto& child : wrapper.children)
            if (!IsAnsweredParam(operation, child.name)) {
                result = &child;
                break;
            }
    if (!result)
        throw ESoapError(
            "The answer to " + operation.Name() + " carries no result" +
            (operation.ReturnName().empty() ? "" : " (no element " + operation.ReturnName() + ")"));
    return *result;
}

} // namespace

// Guards both directions: writing and reading index the parameters by argument position and cast
// the untyped pointers by parameter type, so neither may start before this passes.
void CheckArguments(const TOperationInfo& operation, std::span<const TArgument> arguments) {
    const auto& params = operation.Params();
    if (arguments.size() != params.size())
        throw EInvalidOperation(operation.Name() + " takes " + std::to_string(params.size()) +
                                " arguments, not " + std::to_string(arguments.size()));
    for (std::size_t i = 0; i < params.size(); ++i) {
        const TParamInfo& param = params[i];
        const TArgument& argument = arguments[i];
        // Descriptors are compared by address, so the types must be identical; nothing is
        // converted to fit.
        if (argument.type != param.type)
            throw EInvalidOperation(operation.Name() + ": the argument " + param.name + " is a " +
                                    param.type->Name() + ", not a " + argument.type->Name());
        // In needs a value and no target, Out a target and no value, InOut both. Any other
        // combination is refused with the wrapper that should have been used.
        const bool sends = param.direction != TParamDirection::Out;
        const bool answers = param.direction != TParamDirection::In;
        if ((sends && !argument.value) || (answers && !argument.target) ||
            (!answers && argument.target) || (!sends && argument.value))
            throw EInvalidOperation(operation.Name() + ": the argument " + param.name +
                                    " must be passed with " +
                                    (param.direction == TParamDirection::In      ? "In"
                                     : param.direction == TParamDirection::InOut ? "InOut"
                                                                                 : "Out"));
    }
}

TSoapRequest WriteRequest(const TInvokableInfo& service, const TOperationInfo& operation,
                          std::span<const TArgument> arguments, const TRemotableRegistry& types) {
    CheckArguments(operation, arguments);
    // RPC style is what turns on SOAP encoding in the writer.
    const QString text = TEnvelopeWriter(types, service.Style() == TSoapStyle::Rpc)
                             .Write(service, operation, arguments);
    const std::string encoding = service.Encoding().empty() ? "utf-8" : service.Encoding();
    TSoapRequest request;
    // The writer emits no XML declaration, so it is put in front here. It, the content type and
    // Encode all use the same encoding name; if they disagreed, the receiver would decode the
    // bytes wrongly.
    request.envelope = "<?xml version=\"1.0\" encoding=\"" + QByteArray::fromStdString(encoding) +
                       "\"?>" + Encode(text, encoding);
    request.soapAction = service.SoapAction(operation.Name());
    request.contentType = "text/xml; charset=" + encoding;
    return request;
}

void ReadResponse(const TInvokableInfo& service, const TOperationInfo& operation,
                  const QByteArray& response, TResultTarget result,
                  std::span<const TArgument> arguments, const TRemotableRegistry& types) {
    CheckArguments(operation, arguments);
    // Compared only when both types are known: an operation without a registered result type is
    // read as whatever the caller asks for.
    if (result.type && operation.ResultType() && result.type != operation.ResultType())
        throw EInvalidOperation(operation.Name() + " answers a " + operation.ResultType()->Name() +
                                ", not a " + result.type->Name());
    // Owns the tree that the body, the wrapper and the reader all point into, so it must stay
    // alive to the end of the function.
    const TXmlElement root = ParseXml(response);
    const TXmlElement& body = ResponseBody(root);
    const TXmlElement* wrapper = body.FirstChild();
    if (!wrapper)
        throw ESoapError("The answer to " + operation.Name() + " is empty");
    // A fault stands where the wrapper would, so it is raised before anything looks for a result
    // in it.
    if (wrapper->ns == kEnvelopeNs && wrapper->name == "Fault")
        RaiseFault(*wrapper);

    TResponseReader reader(body, types, service.Style() == TSoapStyle::Rpc);
    if (result.type) {
        const TXmlElement& element = ResultElement(operation, *wrapper);
        // For a repeated array the element found is only the first item, so all its siblings of
        // the same name are gathered. Three elements of that name give an array of three.
        if (reader.Repeated(*result.type, operation.ResultArrayItemName()))
            reader.ReadItems(TResponseReader::Children(*wrapper, element.name),
                             static_cast<const TArrayType&>(*result.type), result.value);
        else
            reader.Read(element, *result.type, result.value, operation.ResultArrayItemName());
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const TParamInfo& param = operation.Params()[i];
        if (param.direction == TParamDirection::In)
            continue;
        // If the answer leaves a parameter out, its variable is not touched, so an InOut variable
        // keeps the value that was sent. Targets are filled one after another; a failure later on
        // does not undo earlier ones.
        if (const TXmlElement* element = wrapper->Child(param.name))
            reader.Read(*element, *param.type, arguments[i].target, param.arrayItemName);
    }
}

} // namespace korvu::soap
