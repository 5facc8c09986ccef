#include "webservices/ApisulLog.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BaseModeloIntegracao2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BaseModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPModeloIntegracao, SMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaSMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaSMPModeloIntegracao, BuscaSMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(CancelaSMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(CancelaSMPModeloIntegracao, CancelaSMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(FinalizaSMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(FinalizaSMPModeloIntegracao, FinalizaSMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaTiposCargaModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaTiposCargaModeloIntegracao,
                                       BuscaTiposCargaModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaTipoCargaModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaTipoCargaModeloIntegracao,
                                       BuscaTipoCargaModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaSMPPlanoViagemModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(BuscaSMPPlanoViagemModeloIntegracao,
                                       BuscaSMPPlanoViagemModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(PreSMPCarregamentoModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(PreSMPCarregamentoModeloIntegracao,
                                       PreSMPCarregamentoModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(ReprogramaSMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(ReprogramaSMPModeloIntegracao,
                                       ReprogramaSMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(PreSMPModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(PreSMPModeloIntegracao, PreSMPModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPPontoModeloIntegracao2, BaseModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPPontoModeloIntegracao, SMPPontoModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPPontoReprogramacaoModeloIntegracao2,
                                       SMPPontoModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(SMPPontoReprogramacaoModeloIntegracao,
                                       SMPPontoReprogramacaoModeloIntegracao2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoModelo2, soap::TRemotable)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoModelo, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoMensagemModelo2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoMensagemModelo, RetornoMensagemModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInsereSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInsereSMP, RetornoInsereSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaSMP, RetornoBuscaSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaListaSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaListaSMP, RetornoBuscaListaSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoCancelaSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoCancelaSMP, RetornoCancelaSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInserePontoSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInserePontoSMP, RetornoInserePontoSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoFinalizaSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoFinalizaSMP, RetornoFinalizaSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaTiposCarga2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaTiposCarga, RetornoBuscaTiposCarga2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaTipoCarga2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaTipoCarga, RetornoBuscaTipoCarga2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaSMPPlanoViagem2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoBuscaSMPPlanoViagem, RetornoBuscaSMPPlanoViagem2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoAtualizaPreSMPCarregamento2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoAtualizaPreSMPCarregamento,
                                       RetornoAtualizaPreSMPCarregamento2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoReprogramaSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoReprogramaSMP, RetornoReprogramaSMP2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInserePreSMP2, RetornoModelo2)
KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(RetornoInserePreSMP, RetornoInserePreSMP2)

namespace {

constexpr const char* kModule = "ApisulLog";
constexpr const char* kInterface = "ISMP";

} // namespace

void RegisterApisulLog(const TRegistration& registration) {
    const std::string ns = registration.settings.Namespace(kInterface, kDotNetDefaultNamespace);
    const std::string typesNs = registration.settings.Value("ApisulLog.TypesNamespace", ns);
    // A model's members travel in the types' namespace when it is not the interface's.
    const std::string modelNs = typesNs == ns ? "" : typesNs;
    auto& service = RegisterDocumentInterface(registration.invokables, kInterface, ns, "utf-8",
                                              ns + kInterface + "/", kModule);
    service.AddOperation("InsereSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<SMPModeloIntegracao2>>("smp", modelNs)
        .Returns<std::unique_ptr<RetornoInsereSMP2>>("InsereSMPResult");
    service.AddOperation("BuscaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaSMPModeloIntegracao2>>("buscaSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoBuscaSMP2>>("BuscaSMPResult");
    service.AddOperation("BuscaListaSMP")
        .In<std::int32_t>("token")
        .Returns<std::unique_ptr<RetornoBuscaListaSMP2>>("BuscaListaSMPResult");
    service.AddOperation("CancelaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<CancelaSMPModeloIntegracao2>>("cancelaSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoCancelaSMP2>>("CancelaSMPResult");
    service.AddOperation("InserePontoSMP")
        .In<std::int32_t>("token")
        .In<ArrayOfSMPPontoModeloIntegracao>("listPontoSMP", modelNs, "SMPPontoModeloIntegracao")
        .In<std::int64_t>("idSMP")
        .Returns<std::unique_ptr<RetornoInserePontoSMP2>>("InserePontoSMPResult");
    service.AddOperation("FinalizaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<FinalizaSMPModeloIntegracao2>>("finalizaSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoFinalizaSMP2>>("FinalizaSMPResult");
    service.AddOperation("BuscaTiposCarga")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaTiposCargaModeloIntegracao2>>("buscaTiposCargaModeloIntegracao",
                                                               modelNs)
        .Returns<std::unique_ptr<RetornoBuscaTiposCarga2>>("BuscaTiposCargaResult");
    service.AddOperation("BuscaTipoCarga")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaTipoCargaModeloIntegracao2>>("buscaTipoCargaModeloIntegracao",
                                                              modelNs)
        .Returns<std::unique_ptr<RetornoBuscaTipoCarga2>>("BuscaTipoCargaResult");
    service.AddOperation("BuscaSMPPlanoViagem")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaSMPPlanoViagemModeloIntegracao2>>("buscaSMPPlanoViagem", modelNs)
        .Returns<std::unique_ptr<RetornoBuscaSMPPlanoViagem2>>("BuscaSMPPlanoViagemResult");
    service.AddOperation("AtualizaPreSMPCarregamento")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<PreSMPCarregamentoModeloIntegracao2>>("preSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoAtualizaPreSMPCarregamento2>>(
            "AtualizaPreSMPCarregamentoResult");
    service.AddOperation("ReprogramaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<ReprogramaSMPModeloIntegracao2>>("reprogramacaoModeloIntegracao",
                                                             modelNs)
        .Returns<std::unique_ptr<RetornoReprogramaSMP2>>("ReprogramaSMPResult");
    service.AddOperation("InserePreSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<PreSMPModeloIntegracao2>>("preSMP", modelNs)
        .Returns<std::unique_ptr<RetornoInserePreSMP2>>("InserePreSMPResult");

    const TWcfType types[] = {
        {BaseModeloIntegracao2::StaticClassInfo(), BaseModeloIntegracao::StaticClassInfo(),
         "BaseModeloIntegracao"},
        {SMPModeloIntegracao2::StaticClassInfo(), SMPModeloIntegracao::StaticClassInfo(),
         "SMPModeloIntegracao"},
        {BuscaSMPModeloIntegracao2::StaticClassInfo(), BuscaSMPModeloIntegracao::StaticClassInfo(),
         "BuscaSMPModeloIntegracao"},
        {CancelaSMPModeloIntegracao2::StaticClassInfo(),
         CancelaSMPModeloIntegracao::StaticClassInfo(), "CancelaSMPModeloIntegracao"},
        {FinalizaSMPModeloIntegracao2::StaticClassInfo(),
         FinalizaSMPModeloIntegracao::StaticClassInfo(), "FinalizaSMPModeloIntegracao"},
        {BuscaTiposCargaModeloIntegracao2::StaticClassInfo(),
         BuscaTiposCargaModeloIntegracao::StaticClassInfo(), "BuscaTiposCargaModeloIntegracao"},
        {BuscaTipoCargaModeloIntegracao2::StaticClassInfo(),
         BuscaTipoCargaModeloIntegracao::StaticClassInfo(), "BuscaTipoCargaModeloIntegracao"},
        {BuscaSMPPlanoViagemModeloIntegracao2::StaticClassInfo(),
         BuscaSMPPlanoViagemModeloIntegracao::StaticClassInfo(),
         "BuscaSMPPlanoViagemModeloIntegracao"},
        {PreSMPCarregamentoModeloIntegracao2::StaticClassInfo(),
         PreSMPCarregamentoModeloIntegracao::StaticClassInfo(),
         "PreSMPCarregamentoModeloIntegracao"},
        {ReprogramaSMPModeloIntegracao2::StaticClassInfo(),
         ReprogramaSMPModeloIntegracao::StaticClassInfo(), "ReprogramaSMPModeloIntegracao"},
        {PreSMPModeloIntegracao2::StaticClassInfo(), PreSMPModeloIntegracao::StaticClassInfo(),
         "PreSMPModeloIntegracao"},
        {SMPPontoModeloIntegracao2::StaticClassInfo(), SMPPontoModeloIntegracao::StaticClassInfo(),
         "SMPPontoModeloIntegracao"},
        {SMPPontoReprogramacaoModeloIntegracao2::StaticClassInfo(),
         SMPPontoReprogramacaoModeloIntegracao::StaticClassInfo(),
         "SMPPontoReprogramacaoModeloIntegracao"},
        {RetornoModelo2::StaticClassInfo(), RetornoModelo::StaticClassInfo(), "RetornoModelo"},
        {RetornoMensagemModelo2::StaticClassInfo(), RetornoMensagemModelo::StaticClassInfo(),
         "RetornoMensagemModelo"},
        {RetornoInsereSMP2::StaticClassInfo(), RetornoInsereSMP::StaticClassInfo(),
         "RetornoInsereSMP"},
        {RetornoBuscaSMP2::StaticClassInfo(), RetornoBuscaSMP::StaticClassInfo(),
         "RetornoBuscaSMP"},
        {RetornoBuscaListaSMP2::StaticClassInfo(), RetornoBuscaListaSMP::StaticClassInfo(),
         "RetornoBuscaListaSMP"},
        {RetornoCancelaSMP2::StaticClassInfo(), RetornoCancelaSMP::StaticClassInfo(),
         "RetornoCancelaSMP"},
        {RetornoInserePontoSMP2::StaticClassInfo(), RetornoInserePontoSMP::StaticClassInfo(),
         "RetornoInserePontoSMP"},
        {RetornoFinalizaSMP2::StaticClassInfo(), RetornoFinalizaSMP::StaticClassInfo(),
         "RetornoFinalizaSMP"},
        {RetornoBuscaTiposCarga2::StaticClassInfo(), RetornoBuscaTiposCarga::StaticClassInfo(),
         "RetornoBuscaTiposCarga"},
        {RetornoBuscaTipoCarga2::StaticClassInfo(), RetornoBuscaTipoCarga::StaticClassInfo(),
         "RetornoBuscaTipoCarga"},
        {RetornoBuscaSMPPlanoViagem2::StaticClassInfo(),
         RetornoBuscaSMPPlanoViagem::StaticClassInfo(), "RetornoBuscaSMPPlanoViagem"},
        {RetornoAtualizaPreSMPCarregamento2::StaticClassInfo(),
         RetornoAtualizaPreSMPCarregamento::StaticClassInfo(), "RetornoAtualizaPreSMPCarregamento"},
        {RetornoReprogramaSMP2::StaticClassInfo(), RetornoReprogramaSMP::StaticClassInfo(),
         "RetornoReprogramaSMP"},
        {RetornoInserePreSMP2::StaticClassInfo(), RetornoInserePreSMP::StaticClassInfo(),
         "RetornoInserePreSMP"},
    };
    RegisterWcfTypes(registration.types, types, typesNs, kModule);
    registration.types.RegisterXSInfo(soap::TypeOf<ArrayOfSMPPontoModeloIntegracao>(), typesNs,
                                      "ArrayOfSMPPontoModeloIntegracao", kModule);
}

} // namespace korvu::webservices
