#include "webservices/WSCargas.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(Booking2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(Booking, Booking2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatus2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatus, BookingStatus2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatusAir2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatusAir, BookingStatusAir2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatusMaritme2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingStatusMaritme, BookingStatusMaritme2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingContainer2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingContainer, BookingContainer2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingContainerDetails2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingContainerDetails, BookingContainerDetails2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortage2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortage, BookingPortage2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageCargoDetails2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageCargoDetails, BookingPortageCargoDetails2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageFreight2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageFreight, BookingPortageFreight2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageRoutingInformation2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BookingPortageRoutingInformation,
                                       BookingPortageRoutingInformation2)

namespace {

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
    RegisterWcfInterface(registration, "ICargas", kOperations, kModule);
    const TWcfType types[] = {
        {Booking2::StaticClassInfo(), Booking::StaticClassInfo(), "Booking"},
        {BookingStatus2::StaticClassInfo(), BookingStatus::StaticClassInfo(), "BookingStatus"},
        {BookingStatusAir2::StaticClassInfo(), BookingStatusAir::StaticClassInfo(),
         "BookingStatusAir"},
        {BookingStatusMaritme2::StaticClassInfo(), BookingStatusMaritme::StaticClassInfo(),
         "BookingStatusMaritme"},
        {BookingContainer2::StaticClassInfo(), BookingContainer::StaticClassInfo(),
         "BookingContainer"},
        {BookingContainerDetails2::StaticClassInfo(), BookingContainerDetails::StaticClassInfo(),
         "BookingContainerDetails"},
        {BookingPortage2::StaticClassInfo(), BookingPortage::StaticClassInfo(), "BookingPortage"},
        {BookingPortageCargoDetails2::StaticClassInfo(),
         BookingPortageCargoDetails::StaticClassInfo(), "BookingPortageCargoDetails"},
        {BookingPortageFreight2::StaticClassInfo(), BookingPortageFreight::StaticClassInfo(),
         "BookingPortageFreight"},
        {BookingPortageRoutingInformation2::StaticClassInfo(),
         BookingPortageRoutingInformation::StaticClassInfo(), "BookingPortageRoutingInformation"},
    };
    RegisterWcfTypes(registration.types, types,
                     registration.settings.Value("WSCargas.TypesNamespace", kCargasTypesNamespace),
                     kModule);
}

} // namespace korvu::webservices
