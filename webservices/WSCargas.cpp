/*
 * Registers the cargo service in two steps: first the interface ICargas with its table of
 * operation names, then the booking types that belong to its messages. The interface goes through
 * the whole TRegistration, while the types go straight to its type registry under a namespace of
 * their own. Both steps carry the same module name. The booking classes are declared in the
 * header, defined here by macro and tied to their schema names in RegisterWSCargas.
 */
#include "webservices/WSCargas.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

// Each line completes the KORVU_WCF_TYPE declaration of the same name in the header, and has to
// repeat its base class. The lines stand outside the unnamed namespace because the classes belong
// to korvu::webservices. A new booking type needs three additions: the declaration in the header,
// a line here and an entry in the types table of RegisterWSCargas.
KORVU_DEFINE_WCF_TYPE(Booking, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingStatus, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingStatusAir, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingStatusMaritme, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingContainer, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingContainerDetails, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingPortage, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingPortageCargoDetails, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingPortageFreight, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(BookingPortageRoutingInformation, soap::TRemotable)

namespace {

// Shared by the interface and type registrations below, so that both are filed under one module
// name.
constexpr const char* kModule = "WSCargas";

// The operations in the order of their declaration.
constexpr const char* kOperations[] = {
    "GerarEncaixeRetira",
    "AtualizarPLPeObejtoPostalCorreios",
    "RecebimentoBooking",
    "SolicitarPreCalculoCarga",
    "InformarRotaCarga",
    "IntegrarValePedagioCarga",
    "InformarDadosTransporteCarga",
    "InformarEmbarqueContainer",
    "GerarCarregamento",
    "AjustarDatasPedido",
    "CallbackIntegracaoBooking",
    "SalvarDocumentoTransporte",
    "AdicionarCargaCompleta",
    "EnviarCancelamentoCarga",
    "EnviarCargaDocumentos",
    "ConfirmarFrete",
    "InformarSeparacaoMercadoria",
    "SalvarNavioViagemDirecao",
    "AlterarQuantidadeContainerBooking",
    "BuscarCargasPorTransportador",
    "BuscarCargasPorTransportadorV2",
    "ConfirmarIntegracaoCargaTransportador",
    "EncerrarCarga",
    "BuscaTiposDeOperacao",
    "BuscarModelosVeiculares",
    "BuscarTiposDeCargaEmbarcador",
    "ConsultarCargaAtivaPorNumero",
    "AtualizarPedido",
    "AdicionarCarga",
    "AdicionarAgrupamentoDeCargas",
    "AgruparCargas",
    "AtualizarCarga",
    "AtualizarValorFrete",
    "AtualizarStatusPreCarga",
    "AtualizarRolagemCarga",
    "BuscarCarga",
    "BuscarCargasAgrupadasAguardandoIntegracao",
    "ConfirmarIntegracaoCargasAgrupadas",
    "BuscarSituacaoCarga",
    "BuscarDocumentacao",
    "BuscarDocumentacoesPendentesIntegracao",
    "BuscarCargasPendentesIntegracao",
    "BuscarCargasRedespachoPendenteIntegracao",
    "AdicionarPedido",
    "TransferirPedidoEntreCargas",
    "RemoverPedido",
    "ConfirmarIntegracaoCarga",
    "FecharCarga",
    "AverbarCarga",
    "BloquearCancelamentoCarga",
    "InformarSinitroAvariaCarga",
    "BuscarCargasAguardandoConfirmacaoCancelamento",
    "ConfirmarRecebimentoCancelamentoCarga",
    "SolicitarCancelamentoDaCarga",
    "SolicitarCancelamentoDosDocumentosDaCarga",
    "SolicitarCancelamentoDoPedido",
    "ConsultarDetalhesCancelamentoDaCarga",
    "ConsultarDetalhesCancelamentoDocumentosDaCarga",
    "ConsultarRateioFreteProdutos",
    "BuscarCargaPorCodigosIntegracao",
    "BuscarResumoCargaPorCodigosIntegracao",
    "BuscarCarregamentoEmMontagemPendenteIntegracao",
    "BuscarCarregamentosPendentesIntegracao",
    "BuscarPreCarga",
    "ConfirmarIntegracaoCarregamento",
    "ConfirmarIntegracaoCarregamentoEmMontagem",
    "VincularCargas",
    "BloquearCargaFilaCarregamento",
    "LiberarCargaFilaCarregamento",
    "LiberarEmissaoSemNFe",
    "SolicitarEnvioEmailDocumentosDaCarga",
    "ConfirmarImpressaoCarga",
    "ConfirmarIntegracaoCargaComCanhotosDigitalizados",
    "AlterarNumeroCarga",
    "RemoverOutrosNumerosCarga",
    "ConsultarCargaPedido",
    "InformarInicioViagemCarga",
    "BuscarCargasCanceladasPorTransportador",
    "ConfirmarIntegracaoCancelamentoTransportador",
    "BuscarDiarioBordo",
    "AlterarPedido",
    "AtualizarModeloVeicularCarga",
    "BuscarReciboValePedagio",
    "BuscarListaReciboValePedagio",
    "BuscarDocumentoCIOT",
    "ConsultarAlteracoesPedidosFinalizadas",
    "BuscarCargasComCanhotosDigitalizados",
    "CriarFaixaTemperatura",
    "AtualizarFaixaTemperatura",
    "BuscarEDINotfisCargas",
    "BuscarAgrupamentoCarga",
    "ConfirmarConsultaAlteracoesPedidosFinalizadas",
    "BuscarCargaPedidoDestinado",
    "BuscarDetalhesValePedagio",
    "ConfirmarIntegracaoCargaPedidoDestinado",
    "DisponibilizarCargaPedidosDestinadoParaSeparacao",
    "BuscarCargaPorTransportador",
    "SalvarProduto",
    "IniciarViagem",
    "FinalizarViagem",
    "AtualizarPrevisaoEntrega",
};

} // namespace

void RegisterWSCargas(const TRegistration& registration) {
    // The names in the table are used as written, since a SOAP service tells its operations apart
    // by exact name. BuscarCargaPorTransportador, BuscarCargasPorTransportador and
    // BuscarCargasPorTransportadorV2 are therefore three different operations, and correcting the
    // spelling of an entry would make it name another one.
    RegisterWcfInterface(registration, "ICargas", kOperations, kModule);
    // Pairs each C++ class with its schema name. The compiler does not compare the two, so
    // WcfType<BookingStatus>("Booking") would build and register the class under the wrong name.
    // Renaming a class leaves the schema name alone as long as the text stays the same.
    const TWcfType types[] = {
        WcfType<Booking>("Booking"),
        WcfType<BookingStatus>("BookingStatus"),
        WcfType<BookingStatusAir>("BookingStatusAir"),
        WcfType<BookingStatusMaritme>("BookingStatusMaritme"),
        WcfType<BookingContainer>("BookingContainer"),
        WcfType<BookingContainerDetails>("BookingContainerDetails"),
        WcfType<BookingPortage>("BookingPortage"),
        WcfType<BookingPortageCargoDetails>("BookingPortageCargoDetails"),
        WcfType<BookingPortageFreight>("BookingPortageFreight"),
        WcfType<BookingPortageRoutingInformation>("BookingPortageRoutingInformation"),
    };
    // The types have their own setting because a data contract's namespace is separate from the
    // namespace of the service interface; replacing one does not replace the other.
    RegisterWcfTypes(registration.types, types,
                     registration.settings.Value("WSCargas.TypesNamespace", kCargasTypesNamespace),
                     kModule);
}

} // namespace korvu::webservices
