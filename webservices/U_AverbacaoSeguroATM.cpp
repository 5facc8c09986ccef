/*
 * Enters the interface ATMWebSvrPortType in the registry of invokable interfaces, sets the pattern
 * of its SOAP action and then adds each operation with the names of its parameters. Nothing is
 * sent to the service here; the function only fills the registry it receives through
 * TRegistration. Namespace and encoding are fixed in the code, so the settings in TRegistration
 * have no say in them.
 */
#include "webservices/U_AverbacaoSeguroATM.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

// Serves both as the XML namespace of the interface and as the front part of its SOAP action, so a
// change here moves both together.
constexpr const char* kNamespace = "urn:ATMWebSvr";

} // namespace

void RegisterU_AverbacaoSeguroATM(const TRegistration& registration) {
    // Kept as a reference because the calls below must change the entry that RegisterInterface
    // returned; a plain auto would work on a copy.
    auto& service = registration.invokables.RegisterInterface("ATMWebSvrPortType", kNamespace,
                                                              "ISO-8859-1", "U_AverbacaoSeguroATM");
    // The placeholder stands for the name of the called operation: averbaCTe gets the action
    // urn:ATMWebSvr#averbaCTe. The std::string is needed because two character pointers cannot be
    // added.
    service.SetDefaultSoapAction(std::string(kNamespace) + "#%operationName%");
    AddTextOperation(service, "averbaCTe", {"usuario", "senha", "codatm", "xmlCTe"});
    AddTextOperation(service, "averbaCTe20", {"usuario", "senha", "codatm", "xmlCTe"});
    AddTextOperation(service, "averbaNFe", {"usuario", "senha", "codatm", "xmlNFe"});
    AddTextOperation(service, "averbaNFe20", {"usuario", "senha", "codatm", "xmlNFe"});
    // Amounts, dates and times are declared as texts like the other parameters, so the caller has
    // to format them beforehand. In an RPC message the parameter names become element names, which
    // makes their spelling and capitals part of the contract.
    AddTextOperation(service, "averbaATM",
                     {"usuario",
                      "senha",
                      "codatm",
                      "Serie",
                      "Numero",
                      "UFOrigem",
                      "UFDestino",
                      "Urbano",
                      "TipoMercadoria",
                      "ValorMercadoria",
                      "Placa",
                      "CodigoLiberacao",
                      "CPFMotorista",
                      "CNPJEmissor",
                      "OCD",
                      "IC",
                      "RI",
                      "TranspProprio",
                      "DataEmissao",
                      "TipoDocto",
                      "TipoTransporte",
                      "TipoMovimento",
                      "TaxaRCFDC",
                      "PercursoComplementar",
                      "PercursoComplementarTransporte",
                      "PercursoComplementarUFOrigem",
                      "PercursoComplementarUFDestino",
                      "RGMotorista",
                      "Ramo",
                      "Filial",
                      "Rastreado",
                      "Escolta",
                      "Observacoes",
                      "ValorContainner",
                      "ValorAcessorios",
                      "MeiosProprios",
                      "DataEmbarque",
                      "ValorFrete",
                      "ValorDespesas",
                      "ValorImpostos",
                      "ValorLucrosEsperados",
                      "ValorAvarias",
                      "CodigoDaMercadoria",
                      "HoraEmbarque",
                      "CEPOrigem",
                      "CEPDestino",
                      "CNPJDDR",
                      "MercadoriaNova",
                      "TipoDeViagem"});
    AddTextOperation(service, "listaErros", {"usuario", "senha", "codatm"});
    AddTextOperation(service, "AddBackMail",
                     {"usuario", "senha", "codatm", "aplicacao", "assunto", "remetentes",
                      "destinatarios", "corpo", "chave", "chaveresp"});
}

} // namespace korvu::webservices
