/*
 * Registers the interface InvoiceCareServicesSoap with its two operations and their two text
 * result types in the registries it is handed.
 */
#include "webservices/InvoiceCareServices1.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

constexpr const char* kModule = "InvoiceCareServices1";

} // namespace

void RegisterInvoiceCareServices1(const TRegistration& registration) {
    const std::string ns =
        registration.settings.Namespace("InvoiceCareServicesSoap", kDotNetDefaultNamespace);
    auto& service = RegisterDocumentInterface(registration.invokables, "InvoiceCareServicesSoap",
                                              ns, "utf-8", ns, kModule);
    service.AddOperation("ObterDadosNFe")
        .In<std::string>("userName")
        .In<std::string>("Password")
        .In<std::string>("chaveNFe")
        .Returns<ObterDadosNFeResult>();
    service.AddOperation("ObterListagemNFe")
        .In<std::string>("userName")
        .In<std::string>("Password")
        .In<std::int32_t>("tipoNfe")
        .In<std::string>("PeriodoMesAno")
        .Returns<ObterListagemNFeResult>();

    // The results are plain structs holding text, so they are registered by type information and
    // not as classes.
    registration.types.RegisterXSInfo(soap::TypeOf<ObterDadosNFeResult>(), ns,
                                      "ObterDadosNFeResult", kModule);
    registration.types.RegisterXSInfo(soap::TypeOf<ObterListagemNFeResult>(), ns,
                                      "ObterListagemNFeResult", kModule);
}

} // namespace korvu::webservices
