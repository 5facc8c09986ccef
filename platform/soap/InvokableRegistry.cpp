/*
 * Builds and searches two nested lists: the registry owns its interfaces and each interface owns
 * its operations. Registration hands back a reference, through which the caller goes on to declare
 * operations and, by chaining, their parameters. Lookups are linear and compare the whole name; a
 * missing name gives nullptr or an exception, depending on the method chosen. Entries live behind
 * unique_ptr, so a reference stays good while the lists grow and ends when its interface is
 * replaced or its module unregistered.
 */
#include "platform/soap/InvokableRegistry.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace korvu::soap {
namespace {

constexpr std::string_view kOperationName = "%operationName%";

} // namespace

// Keeps only the address of `type`, so the descriptor must outlive the operation.
TOperationInfo& TOperationInfo::AddParam(std::string name, const TTypeInfo& type,
                                         TParamDirection direction, std::string ns,
                                         std::string arrayItemName) {
    params_.push_back({std::move(name), &type, direction, std::move(ns), std::move(arrayItemName)});
    return *this;
}

TInvokableInfo::TInvokableInfo(std::string name, std::string ns, std::string encoding,
                               std::string module)
    : name_(std::move(name)), ns_(std::move(ns)), encoding_(std::move(encoding)),
      module_(std::move(module)) {}

std::string TInvokableInfo::SoapAction(std::string_view operation) const {
    // With the pattern "urn:cep#%operationName%" and the operation ConsultaCep, this gives
    // "urn:cep#ConsultaCep".
    return ReplaceAll(soapAction_, kOperationName, operation);
}

const TOperationInfo* TInvokableInfo::FindOperation(std::string_view name) const {
    for (const auto& operation : operations_)
        if (operation->Name() == name)
            return operation.get();
    return nullptr;
}

const TOperationInfo& TInvokableInfo::Operation(std::string_view name) const {
    if (const TOperationInfo* operation = FindOperation(name))
        return *operation;
    throw EInvalidOperation("The interface " + name_ + " has no operation " + std::string(name));
}

TOperationInfo& TInvokableInfo::AddOperation(std::string name) {
    return *operations_.emplace_back(std::make_unique<TOperationInfo>(std::move(name)));
}

TInvokableInfo& TInvokableRegistry::RegisterInterface(std::string name, std::string ns,
                                                      std::string encoding, std::string module) {
    // `name` is copied here, not moved, because the loop below still compares against it.
    auto info = std::make_unique<TInvokableInfo>(name, std::move(ns), std::move(encoding),
                                                 std::move(module));
    // A replacement takes over the old slot, so the order is kept, and frees the old definition
    // with its operations; pointers to it end here.
    for (auto& existing : interfaces_)
        if (existing->Name() == name)
            return *(existing = std::move(info));
    return *interfaces_.emplace_back(std::move(info));
}

const TInvokableInfo* TInvokableRegistry::Find(std::string_view name) const {
    for (const auto& info : interfaces_)
        if (info->Name() == name)
            return info.get();
    return nullptr;
}

const TInvokableInfo& TInvokableRegistry::Interface(std::string_view name) const {
    if (const TInvokableInfo* info = Find(name))
        return *info;
    throw EInvalidOperation("No service interface " + std::string(name) + " is registered");
}

std::vector<const TInvokableInfo*> TInvokableRegistry::Interfaces() const {
    std::vector<const TInvokableInfo*> result;
    for (const auto& info : interfaces_)
        result.push_back(info.get());
    return result;
}

void TInvokableRegistry::UnregisterModule(std::string_view module) {
    std::erase_if(interfaces_, [&](const auto& info) { return info->Module() == module; });
}

} // namespace korvu::soap
