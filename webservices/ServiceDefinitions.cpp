/*
 * Holds the registration steps that several service modules share, built in layers.
 * RegisterDocumentInterface creates an interface, RegisterWcfInterface adds the WCF naming rules
 * on top of it and fills in operations through AddOperationsByName, and RegisterWcfTypes enters
 * the schema types. The functions that add operations expect an interface that is already
 * registered.
 */
#include "webservices/ServiceDefinitions.h"

#include "platform/core/Variant.h"

namespace korvu::webservices {

// The order of the In, InOut and Out calls is the order of the parameters. An InOut parameter is
// sent and also read back from the answer.
void AddDataProviderOperations(soap::TInvokableInfo& service) {
    using Text = std::string;
    service.AddOperation("AS_ApplyUpdates")
        .In<Text>("ProviderName")
        .In<Variant>("Delta")
        .In<std::int32_t>("MaxErrors")
        .InOut<Variant>("OwnerData")
        .Out<std::int32_t>("ErrorCount")
        .Returns<Variant>();
    service.AddOperation("AS_GetRecords")
        .In<Text>("ProviderName")
        .In<std::int32_t>("Count")
        .In<std::int32_t>("Options")
        .In<Text>("CommandText")
        .InOut<Variant>("Params")
        .InOut<Variant>("OwnerData")
        .Out<std::int32_t>("RecsOut")
        .Returns<Variant>();
    service.AddOperation("AS_DataRequest")
        .In<Text>("ProviderName")
        .In<Variant>("Data")
        .Returns<Variant>();
    service.AddOperation("AS_GetProviderNames").Returns<Variant>();
    service.AddOperation("AS_GetParams")
        .In<Text>("ProviderName")
        .InOut<Variant>("OwnerData")
        .Returns<Variant>();
    service.AddOperation("AS_RowRequest")
        .In<Text>("ProviderName")
        .In<Variant>("Row")
        .In<std::int32_t>("RequestType")
        .InOut<Variant>("OwnerData")
        .Returns<Variant>();
    // Declares no return value: what comes back are Params and OwnerData.
    service.AddOperation("AS_Execute")
        .In<Text>("ProviderName")
        .In<Text>("CommandText")
        .InOut<Variant>("Params")
        .InOut<Variant>("OwnerData");
}

void AddTextOperation(soap::TInvokableInfo& service, std::string name,
                      std::initializer_list<const char*> params) {
    soap::TOperationInfo& operation = service.AddOperation(std::move(name));
    for (const char* param : params)
        operation.In<std::string>(param);
    operation.Returns<std::string>();
}

// Parameters and result types stay undeclared; the operations keep the order of names.
void AddOperationsByName(soap::TInvokableInfo& service, std::span<const char* const> names,
                         bool resultElements) {
    for (const char* name : names) {
        soap::TOperationInfo& operation = service.AddOperation(name);
        if (resultElements)
            operation.SetReturnName(std::string(name) + "Result");
    }
}

// The returned reference is to the interface held by the registry, so the caller can go on adding
// operations to it.
soap::TInvokableInfo& RegisterDocumentInterface(soap::TInvokableRegistry& invokables,
                                                std::string name, std::string ns,
                                                std::string encoding, std::string actionPrefix,
                                                std::string module) {
    soap::TInvokableInfo& service = invokables.RegisterInterface(
        std::move(name), std::move(ns), std::move(encoding), std::move(module));
    // The placeholder stands for the name of the operation called. An empty prefix leaves the
    // whole action empty instead of sending the bare name.
    service.SetDefaultSoapAction(actionPrefix.empty() ? "" : actionPrefix + "%operationName%");
    service.SetDocumentStyle();
    return service;
}

soap::TInvokableInfo& RegisterWcfInterface(const TRegistration& registration,
                                           const std::string& interfaceName,
                                           std::span<const char* const> operations,
                                           const std::string& module) {
    // The parts of the action are joined without a separator, so this namespace has to end in a
    // slash.
    const std::string ns = registration.settings.Namespace(interfaceName, kDotNetDefaultNamespace);
    soap::TInvokableInfo& service = RegisterDocumentInterface(
        registration.invokables, interfaceName, ns, "utf-8", ns + interfaceName + "/", module);
    AddOperationsByName(service, operations, true);
    return service;
}

void RegisterWcfTypes(soap::TRemotableRegistry& registry, std::span<const TWcfType> types,
                      const std::string& ns, const std::string& module) {
    for (const TWcfType& type : types) {
        // Type and element can share one name, since XML Schema keeps the two in separate symbol
        // spaces.
        registry.RegisterXSClass(type.type, ns, type.xmlName, module);
        registry.RegisterXSElement(type.element, ns, type.xmlName, module);
    }
}

} // namespace korvu::webservices
