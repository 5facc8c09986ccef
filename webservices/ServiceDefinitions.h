#pragma once
// Pieces that several service modules declare alike.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

#include <initializer_list>
#include <span>
#include <string>

namespace korvu::webservices {

/// Declares AS_ApplyUpdates, AS_GetRecords, AS_DataRequest, AS_GetProviderNames, AS_GetParams,
/// AS_RowRequest and AS_Execute, the operations of a remote data provider that the address
/// and the received-invoice services both declare first.
void AddDataProviderOperations(soap::TInvokableInfo& service);

/// Declares an operation whose arguments, in order, are texts and whose result is a text.
void AddTextOperation(soap::TInvokableInfo& service, std::string name,
                      std::initializer_list<const char*> params);

/// Declares operations by name only, in order; each result in the element of the
/// operation's name + "Result" when `resultElements` is set.
void AddOperationsByName(soap::TInvokableInfo& service, std::span<const char* const> names,
                         bool resultElements);

/// Registers a document-style interface of a service whose SOAP action is `actionPrefix`
/// followed by the operation's name.
soap::TInvokableInfo& RegisterDocumentInterface(soap::TInvokableRegistry& invokables,
                                                std::string name, std::string ns,
                                                std::string encoding, std::string actionPrefix,
                                                std::string module);

/// Registers the interface of a WCF service: document style, "utf-8", the namespace from the
/// settings (.NET's default unless set), the action namespace + interface + "/" + operation,
/// and `operations` by name, each answering in the element of its name + "Result".
soap::TInvokableInfo& RegisterWcfInterface(const TRegistration& registration,
                                           const std::string& interfaceName,
                                           std::span<const char* const> operations,
                                           const std::string& module);

/// A schema type of a WCF service: the class carrying its members (registered under the type's
/// XML name) and its member-less subclass registered as the element of the same name.
struct TWcfType {
    const soap::TClassInfo& type;
    const soap::TClassInfo& element;
    const char* xmlName;
};

/// The schema type `xmlName` by its element class, whose parent carries the type.
template <class Element> TWcfType WcfType(const char* xmlName) {
    return {*Element::StaticClassInfo().Parent(), Element::StaticClassInfo(), xmlName};
}

/// Registers each of `types` in `ns`.
void RegisterWcfTypes(soap::TRemotableRegistry& registry, std::span<const TWcfType> types,
                      const std::string& ns, const std::string& module);

} // namespace korvu::webservices

/// Declares the classes of a WCF schema type T whose members the library does not carry: T2,
/// derived from Base, and T, its element class.
#define KORVU_WCF_TYPE(T, Base)                                                                    \
    class T##2 : public Base{KORVU_REMOTABLE(T##2)};                                               \
    class T : public T##2 {                                                                        \
        KORVU_REMOTABLE(T)                                                                         \
    };

/// Defines the descriptions of the classes KORVU_WCF_TYPE declares.
#define KORVU_DEFINE_WCF_TYPE(T, Base)                                                             \
    KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(T##2, Base)                                             \
    KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(T, T##2)
