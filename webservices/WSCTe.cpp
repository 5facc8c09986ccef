/*
 * Registers the freight-document interface ICTe from a table of operation names. RegisterWSCTe
 * hands the whole table to RegisterWcfInterface, the same helper that the cargo and manifest
 * services use, so this code supplies just the interface name, the operation names and the module
 * name. The operations are given without their parameters.
 */
#include "webservices/WSCTe.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

// The operations in the order of their declaration.
constexpr const char* kOperations[] = {
    "BuscarAverbacaoCTes",
    "BuscarCTes",
    "BuscarCTesTk",
    "BuscarCTesPorCarga",
    "BuscarCTesPorOcorrencia",
    "BuscarCTesPorBoleto",
    "BuscarCTesPorPeriodo",
    "BuscarCTesPorPeriodoTk",
    "BuscarCTesComplementaresAguardandoIntegracao",
    "ConfirmarIntegracaoCTeComplementar",
    "GerarCCe",
    "EnviarCCe",
    "ConfirmarRecebimentoCancelamentoCTeComplementar",
    "BuscarCTePorProtocolo",
    "InformarPrevisaoPagamentoCTe",
    "ConfirmarPagamentoCTe",
    "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
    "BuscarTitulosPorPeriodo",
    "BuscarCTeCanceladoPorProtocolo",
    "ConfirmarConsultaCTeCancelado",
    "BuscarOutrosDocsPorPeriodo",
    "BuscarFaturaCTes",
    "QuitarTituloCTe",
    "BuscarFaturasCTePorProtocolo",
    "BuscarNotaFiscal",
    "BuscarCTesFaturadosPendenteDeIntegracao",
    "ConfirmarIntegracaoCTeFaturado",
    "VerificarSituacaoCTe",
    "EnviarArquivoXMLCTe",
    "AnularCTe",
    "IntegrarDadosCTesAnteriores",
    "IntegrarCTesAnteriores",
    "ReemitirCTesRejeitados",
    "RetornarIntegracaoPagamento",
    "BuscarCTePorChave",
    "EnviarCTeAnterior",
    "EnviarDadosAverbacao",
    "BuscarDadosAverbacao",
    "SalvarDadosDoMercante",
    "IntegrarDadosCTeAnteriores",
    "RealizarAnulacaoGerencial",
    "EnviarCTe",
};

} // namespace

void RegisterWSCTe(const TRegistration& registration) {
    // The table has no written size, so a new operation needs only its name added there.
    // Near-identical names are separate entries: IntegrarDadosCTesAnteriores and
    // IntegrarDadosCTeAnteriores differ by one letter and both are registered.
    RegisterWcfInterface(registration, "ICTe", kOperations, "WSCTe");
}

} // namespace korvu::webservices
