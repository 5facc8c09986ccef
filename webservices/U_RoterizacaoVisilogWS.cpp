/*
 * Registers the routing interface and its three text operations under a namespace that the
 * settings can replace.
 */
#include "webservices/U_RoterizacaoVisilogWS.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

void RegisterU_RoterizacaoVisilogWS(const TRegistration& registration) {
    const std::string ns =
        registration.settings.Namespace("VisiLog_Rotas_PRO_WSSoap", kDotNetDefaultNamespace);
    // The namespace goes in a second time as the prefix of the SOAP action, with no separator
    // added, so a configured value needs its own closing slash.
    auto& service = RegisterDocumentInterface(registration.invokables, "VisiLog_Rotas_PRO_WSSoap",
                                              ns, "utf-8", ns, "U_RoterizacaoVisilogWS");
    AddTextOperation(service, "getRotas", {"SeacAut", "Lote", "status", "codRota", "date"});
    AddTextOperation(service, "deletePedidosLote", {"SeacAut", "Lote", "Justificativa"});
    AddTextOperation(service, "getRotasPer",
                     {"SeacAut", "Lote", "status", "codRota", "dateI", "dateF"});
}

} // namespace korvu::webservices
