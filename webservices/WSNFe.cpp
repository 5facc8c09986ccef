/*
 * Registers the INFe interface from a table of operation names alone: this module states no
 * parameters or result types. RegisterWSNFe passes the table with the interface and module names
 * to RegisterWcfInterface in one call. The load in WebServices.cpp reaches it through the module
 * table there.
 */
#include "webservices/WSNFe.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

// The operations in the order of their declaration.
constexpr const char* kOperations[] = {
    "BuscarNotasFiscaisVinculadas",
    "EnviarStreamImagemCanhoto",
    "EnviarImagemCanhotoLeituraOCR",
    "EnviarImagemCanhoto",
    "BuscarCargasAguardandoNotasFiscais",
    "ConfirmarRecebimentoCargaAguardandoNotasFiscais",
    "EnviarArquivoXMLNFe",
    "IntegrarNotasFiscais",
    "IntegrarNotasFiscaisComAverbacaoeValePedagio",
    "IntegrarNotaFiscal",
    "InformarCancelamentoNotaFiscal",
    "IntegrarNotaFiscalPorPedido",
    "SolicitarNotasFiscais",
    "BuscarCanhotosAvulsos",
    "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
    "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
    "ExcluirNotaFiscalPorChave",
    "ExcluirNotaFiscal",
    "RemoverNotaFiscal",
    "InformarNotasFiscaisPorNumeroControle",
    "InformarDadosContabeisNotaFiscal",
    "IntegrarDadosNotasFiscais",
    "EnviarStreamImagemOcorrencia",
    "EnviarDigitalizacaoCanhoto",
    "EnviarImagemOcorrencia",
    "BuscarCanhotosNotasFiscaisDigitalizados",
    "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
    "BuscarCanhoto",
    "BuscarCanhotoPorChaveNFe",
    "SolicitarCancelamentoDoPedido",
    "EnvioNFeColeta",
    "BuscarNotasPorNumeroCarga",
    "EnviarXMLNotaFiscal",
    "VincularNotaFiscal",
};

} // namespace

// The registration is passed on whole, so the helper can reach the settings as well as both
// registries. "INFe" is the interface name; "WSNFe" matches this module's entry in kModules, so a
// rename has to touch both.
void RegisterWSNFe(const TRegistration& registration) {
    RegisterWcfInterface(registration, "INFe", kOperations, "WSNFe");
}

} // namespace korvu::webservices
