#pragma once
// The web-service definitions of the library, from load to unload: the registries of
// invokable interfaces and remotable types with every service module's registrations in
// them, and the JSON field lists (UDeDadosParaJSON). Nothing in the library calls the
// services; a caller that does takes the interface from InvRegistry(), its address from the
// settings (WebServiceSettings.h) and calls it with soap::TSoapClient.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "webservices/WebServiceSettings.h"

#include <span>

namespace korvu::webservices {

/// What a module registers into, and the deployment's values it reads.
struct TRegistration {
    soap::TInvokableRegistry& invokables;
    soap::TRemotableRegistry& types;
    const TWebServiceSettings& settings;
};

/// A service module: its name and its registration at load.
struct TServiceModule {
    const char* name;
    void (*Register)(const TRegistration& registration);
};

/// The service modules, in the order they register.
std::span<const TServiceModule> ServiceModules();

/// Registers every module's interfaces and types, then builds the JSON field lists. Runs when
/// the library loads, before its start-up block; loading again starts afresh.
void LoadWebServiceDefinitions(const TWebServiceSettings& settings = ReadWebServiceSettings());
/// Takes every registration out and frees the JSON field lists with their entries. Runs by
/// itself when the library unloads.
void UnloadWebServiceDefinitions();

/// The library's registries; throw EInvalidOperation when the definitions are not loaded.
soap::TInvokableRegistry& InvRegistry();
soap::TRemotableRegistry& RemClassRegistry();

} // namespace korvu::webservices
