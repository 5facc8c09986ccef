/*
 * Registers the interface LeitorCarnesWS with a single text operation, taking its namespace from
 * the settings.
 */
#include "webservices/WSIntegracaoSafeTrace.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

void RegisterWSIntegracaoSafeTrace(const TRegistration& registration) {
    auto& service = RegisterDocumentInterface(registration.invokables, "LeitorCarnesWS",
                                              registration.settings.Namespace("LeitorCarnesWS"),
                                              "UTF-8", "", "WSIntegracaoSafeTrace");
    // The first xml is the operation, the second its first parameter; they are independent names.
    AddTextOperation(service, "xml", {"xml", "codigoEmpresa", "senha"});
}

} // namespace korvu::webservices
