/*
 * Registers one service under three interfaces: a SOAP one with the full table of operations, and
 * an HTTP GET and an HTTP POST one that share a shorter table. All three use a single namespace,
 * worked out once from the settings at the start.
 */
#include "webservices/WSIntegracaoRavex.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

constexpr const char* kModule = "WSIntegracaoRavex";

// The operations in the order of their declaration.
constexpr const char* kSoapOperations[] = {
    "sgrImportarProgramacao",
    "sgrAdicionarProgramacao",
    "sgrCancelaProgramacao",
    "sgrEditarProgramacao",
    "sgrRetornaReservasCliente",
    "Autenticar",
    "ImportarViagem",
    "ImportarVendedor",
    "ImportarGerente",
    "ImportarSupervisor",
    "ImportarPromotor",
    "ImportarMotorista",
    "GravarLog",
    "ImportarCliente",
    "ImportarTransportadora",
    "ImportarProduto",
    "RetornarViagemDevolucao",
    "CancelarViagem",
    "ConsultaIndicadores",
    "ImportarRoteiroViagem",
    "RetornarAnomalias",
    "RetornarNFsEntregues",
    "RetornarStatusVeiculo",
    "ConsultarPlacaDisponivel",
    "ImportarViagemFaturada",
    "ImportarViagemPlanejada",
    "CancelarViagemPlanejada",
};

// Every name here also appears in kSoapOperations, 11 of its 27. Nothing compares the two tables,
// so a renamed operation has to be changed in both.
constexpr const char* kHttpOperations[] = {
    "sgrCancelaProgramacao",
    "sgrRetornaReservasCliente",
    "Autenticar",
    "GravarLog",
    "RetornarViagemDevolucao",
    "CancelarViagem",
    "RetornarAnomalias",
    "RetornarNFsEntregues",
    "RetornarStatusVeiculo",
    "ConsultarPlacaDisponivel",
    "CancelarViagemPlanejada",
};

} // namespace

void RegisterWSIntegracaoRavex(const TRegistration& registration) {
    const TWebServiceSettings& settings = registration.settings;
    const std::string ns = settings.Namespace("SiviraFullWebServiceSoap",
                                              settings.Value("SiviraFullWebServiceSoap.Url"));
    // The slash is added only to a namespace that is not empty, otherwise the action prefix would
    // be a lone slash. With the namespace urn:x the prefix is urn:x/ and Autenticar gets the
    // action urn:x/Autenticar.
    auto& soap = RegisterDocumentInterface(registration.invokables, "SiviraFullWebServiceSoap", ns,
                                           "utf-8", ns.empty() ? "" : ns + "/", kModule);
    AddOperationsByName(soap, kSoapOperations, false);
    for (const char* binding : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        // Registered directly, with no default SOAP action set afterwards.
        auto& http = registration.invokables.RegisterInterface(binding, ns, "utf-8", kModule);
        AddOperationsByName(http, kHttpOperations, false);
    }
}

} // namespace korvu::webservices
