/*
 * Owns the registries and controls their life. Loading runs each module in kModules against a new
 * pair of registries, builds the JSON field lists and then publishes the pair through
 * Definitions(). InvRegistry and RemClassRegistry go through Loaded(), which throws until that has
 * happened and again after an unload.
 */
#include "webservices/WebServices.h"

#include "platform/core/Exceptions.h"
#include "webservices/ApisulLog.h"
#include "webservices/InvoiceCareServices1.h"
#include "webservices/UDeDadosParaJSON.h"
#include "webservices/U_AverbacaoSeguroATM.h"
#include "webservices/U_RoterizacaoVisilogWS.h"
#include "webservices/WSCTe.h"
#include "webservices/WSCargas.h"
#include "webservices/WSIntegracaoRavex.h"
#include "webservices/WSIntegracaoSafeTrace.h"
#include "webservices/WSMDFe.h"
#include "webservices/WSNFe.h"
#include "webservices/WS_CEP.h"
#include "webservices/WS_MDE.h"
#include "webservices/WS_PamCard.h"

#include <memory>

namespace korvu::webservices {
namespace {

// The table order is the registration order, and ServiceModules() exposes this same table. A new
// module needs its header above and an entry here to be loaded.
constexpr TServiceModule kModules[] = {
    {"WSCargas", RegisterWSCargas},
    {"WSNFe", RegisterWSNFe},
    {"WSCTe", RegisterWSCTe},
    {"WSMDFe", RegisterWSMDFe},
    {"ApisulLog", RegisterApisulLog},
    {"InvoiceCareServices1", RegisterInvoiceCareServices1},
    {"U_RoterizacaoVisilogWS", RegisterU_RoterizacaoVisilogWS},
    {"WSIntegracaoRavex", RegisterWSIntegracaoRavex},
    {"WSIntegracaoSafeTrace", RegisterWSIntegracaoSafeTrace},
    {"WS_PamCard", RegisterWS_PamCard},
    {"WS_CEP", RegisterWS_CEP},
    {"WS_MDE", RegisterWS_MDE},
    {"U_AverbacaoSeguroATM", RegisterU_AverbacaoSeguroATM},
};

struct TDefinitions {
    soap::TInvokableRegistry invokables;
    soap::TRemotableRegistry types;
};

// From load to unload; freed by UnloadWebServiceDefinitions or, at the latest, when the
// library unloads.
std::unique_ptr<TDefinitions>& Definitions() {
    // A function-local static is created on first use, so a load that runs during library start-up
    // does not depend on the initialization order of globals.
    static std::unique_ptr<TDefinitions> definitions;
    return definitions;
}

TDefinitions& Loaded() {
    if (!Definitions())
        throw EInvalidOperation("The web-service definitions are not loaded");
    return *Definitions();
}

} // namespace

std::span<const TServiceModule> ServiceModules() {
    return kModules;
}

// The previous definitions go first, so a load that fails leaves none, not the old ones. The new
// pair stays local until every step has succeeded; if a module throws, it is freed and Loaded()
// keeps throwing.
void LoadWebServiceDefinitions(const TWebServiceSettings& settings) {
    UnloadWebServiceDefinitions();
    auto definitions = std::make_unique<TDefinitions>();
    // Holds references only. The settings may be the default argument's temporary, which ends with
    // the call, so a module must copy what it wants to keep.
    const TRegistration registration{definitions->invokables, definitions->types, settings};
    for (const TServiceModule& module : kModules)
        module.Register(registration);
    CriaCamposJSON();
    // Moving the pointer does not move the registries, so references taken into them during
    // registration still hold.
    Definitions() = std::move(definitions);
}

// Also runs at the start of every load, including the first, when there is nothing to free;
// resetting an empty pointer does nothing.
void UnloadWebServiceDefinitions() {
    LiberaCamposJSON();
    Definitions().reset();
}

// The reference lasts until the next unload or load, which destroys the registry behind it, so
// callers should fetch it anew and not store it.
soap::TInvokableRegistry& InvRegistry() {
    return Loaded().invokables;
}

soap::TRemotableRegistry& RemClassRegistry() {
    return Loaded().types;
}

} // namespace korvu::webservices
