/*
 * Registers the manifest interface IMDFe by handing its table of operation names to
 * RegisterWcfInterface.
 */
#include "webservices/WSMDFe.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

// The operations in the order of their declaration.
constexpr const char* kOperations[] = {
    "BuscarMDFes",
    "BuscarMDFesPorCarga",
    "BuscarMDFesPorPeriodo",
    "BuscarMDFePorProtocolo",
    "SolicitarEncerramentoMDFePorChaveCTe",
    "EnviarArquivoXMLMDFe",
    "ConsultaStatusMDFePorChaveCTe",
    "SolicitarEmissaoMDFe",
    "BuscarMDFesPorMDFeManual",
    "EnviarMDFeAquaviario",
    "AtualizarSituacaoMDFeAquaviario",
};

} // namespace

void RegisterWSMDFe(const TRegistration& registration) {
    // An operation added to the table is picked up here without further change, and BuscarMDFes,
    // for example, answers in the element BuscarMDFesResult.
    RegisterWcfInterface(registration, "IMDFe", kOperations, "WSMDFe");
}

} // namespace korvu::webservices
