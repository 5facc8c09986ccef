/*
 * Describes the ISMP service to the SOAP layer: first the class descriptions of its schema types,
 * then, in RegisterApisulLog, the interface with its operations and the types themselves. A schema
 * type passes through three places that must agree: its declaration in the header, its definition
 * here and its row in the types table. The operations name the T2 classes, while the table is
 * written with the T classes and reaches T2 through them. Both namespaces are settled before
 * anything is registered, because operations and types share them.
 */
#include "webservices/ApisulLog.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

// Each line defines two descriptions. For SMPModeloIntegracao these are SMPModeloIntegracao2 with
// the parent BaseModeloIntegracao2, and SMPModeloIntegracao with the parent SMPModeloIntegracao2.
// WcfType later follows that second parent link, so the base given here has to be the one the
// header declares, and a derived type names the T2 class of its base, not T.
KORVU_DEFINE_WCF_TYPE(BaseModeloIntegracao, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(SMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(BuscaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(CancelaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(FinalizaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(BuscaTiposCargaModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(BuscaTipoCargaModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(BuscaSMPPlanoViagemModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(PreSMPCarregamentoModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(ReprogramaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(PreSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(SMPPontoModeloIntegracao, BaseModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(SMPPontoReprogramacaoModeloIntegracao, SMPPontoModeloIntegracao2)
KORVU_DEFINE_WCF_TYPE(RetornoModelo, soap::TRemotable)
KORVU_DEFINE_WCF_TYPE(RetornoMensagemModelo, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoInsereSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoBuscaSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoBuscaListaSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoCancelaSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoInserePontoSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoFinalizaSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoBuscaTiposCarga, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoBuscaTipoCarga, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoBuscaSMPPlanoViagem, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoAtualizaPreSMPCarregamento, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoReprogramaSMP, RetornoModelo2)
KORVU_DEFINE_WCF_TYPE(RetornoInserePreSMP, RetornoModelo2)

namespace {

// Passed along with each registration below. The settings key "ApisulLog.TypesNamespace" is
// spelled out separately and does not follow a change here.
constexpr const char* kModule = "ApisulLog";
// Serves as the registered name, as the settings key of the namespace and as a part of the SOAP
// action, so changing it changes what goes over the wire.
constexpr const char* kInterface = "ISMP";

} // namespace

void RegisterApisulLog(const TRegistration& registration) {
    const std::string ns = registration.settings.Namespace(kInterface, kDotNetDefaultNamespace);
    // Falls back to the interface's namespace, in which case modelNs becomes empty and the models
    // get no namespace of their own.
    const std::string typesNs = registration.settings.Value("ApisulLog.TypesNamespace", ns);
    // A model's members travel in the types' namespace when it is not the interface's.
    const std::string modelNs = typesNs == ns ? "" : typesNs;
    auto& service = RegisterDocumentInterface(registration.invokables, kInterface, ns, "utf-8",
                                              ns + kInterface + "/", kModule);
    // The names given to In and Returns are the XML element names, and the order of the In calls
    // is the order of the arguments. The token belongs to the operation itself and so gets no
    // modelNs, here and in the operations below.
    service.AddOperation("InsereSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<SMPModeloIntegracao2>>("smp", modelNs)
        .Returns<std::unique_ptr<RetornoInsereSMP2>>("InsereSMPResult");
    service.AddOperation("BuscaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaSMPModeloIntegracao2>>("buscaSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoBuscaSMP2>>("BuscaSMPResult");
    // Takes the token alone, with no model beside it.
    service.AddOperation("BuscaListaSMP")
        .In<std::int32_t>("token")
        .Returns<std::unique_ptr<RetornoBuscaListaSMP2>>("BuscaListaSMPResult");
    service.AddOperation("CancelaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<CancelaSMPModeloIntegracao2>>("cancelaSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoCancelaSMP2>>("CancelaSMPResult");
    // The third argument of the list's In names the element around each point. idSMP follows the
    // list and is a 64-bit number, while the token is a 32-bit one.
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
    // The element name leaves out the type's ending "ModeloIntegracao", so it cannot be derived
    // from the class.
    service.AddOperation("BuscaSMPPlanoViagem")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<BuscaSMPPlanoViagemModeloIntegracao2>>("buscaSMPPlanoViagem", modelNs)
        .Returns<std::unique_ptr<RetornoBuscaSMPPlanoViagem2>>("BuscaSMPPlanoViagemResult");
    // The element is called preSMPModeloIntegracao although its class is
    // PreSMPCarregamentoModeloIntegracao2; the similar PreSMPModeloIntegracao2 belongs to
    // InserePreSMP.
    service.AddOperation("AtualizaPreSMPCarregamento")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<PreSMPCarregamentoModeloIntegracao2>>("preSMPModeloIntegracao", modelNs)
        .Returns<std::unique_ptr<RetornoAtualizaPreSMPCarregamento2>>(
            "AtualizaPreSMPCarregamentoResult");
    // Here too the element name, reprogramacaoModeloIntegracao, differs from the class's
    // ReprogramaSMPModeloIntegracao.
    service.AddOperation("ReprogramaSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<ReprogramaSMPModeloIntegracao2>>("reprogramacaoModeloIntegracao",
                                                             modelNs)
        .Returns<std::unique_ptr<RetornoReprogramaSMP2>>("ReprogramaSMPResult");
    service.AddOperation("InserePreSMP")
        .In<std::int32_t>("token")
        .In<std::unique_ptr<PreSMPModeloIntegracao2>>("preSMP", modelNs)
        .Returns<std::unique_ptr<RetornoInserePreSMP2>>("InserePreSMPResult");

    // Has a row for each schema type defined above, including those no operation names directly,
    // such as RetornoMensagemModelo and SMPPontoReprogramacaoModeloIntegracao. A type added to the
    // file needs a row here as well, or neither of its two classes is registered.
    const TWcfType types[] = {
        WcfType<BaseModeloIntegracao>("BaseModeloIntegracao"),
        WcfType<SMPModeloIntegracao>("SMPModeloIntegracao"),
        WcfType<BuscaSMPModeloIntegracao>("BuscaSMPModeloIntegracao"),
        WcfType<CancelaSMPModeloIntegracao>("CancelaSMPModeloIntegracao"),
        WcfType<FinalizaSMPModeloIntegracao>("FinalizaSMPModeloIntegracao"),
        WcfType<BuscaTiposCargaModeloIntegracao>("BuscaTiposCargaModeloIntegracao"),
        WcfType<BuscaTipoCargaModeloIntegracao>("BuscaTipoCargaModeloIntegracao"),
        WcfType<BuscaSMPPlanoViagemModeloIntegracao>("BuscaSMPPlanoViagemModeloIntegracao"),
        WcfType<PreSMPCarregamentoModeloIntegracao>("PreSMPCarregamentoModeloIntegracao"),
        WcfType<ReprogramaSMPModeloIntegracao>("ReprogramaSMPModeloIntegracao"),
        WcfType<PreSMPModeloIntegracao>("PreSMPModeloIntegracao"),
        WcfType<SMPPontoModeloIntegracao>("SMPPontoModeloIntegracao"),
        WcfType<SMPPontoReprogramacaoModeloIntegracao>("SMPPontoReprogramacaoModeloIntegracao"),
        WcfType<RetornoModelo>("RetornoModelo"),
        WcfType<RetornoMensagemModelo>("RetornoMensagemModelo"),
        WcfType<RetornoInsereSMP>("RetornoInsereSMP"),
        WcfType<RetornoBuscaSMP>("RetornoBuscaSMP"),
        WcfType<RetornoBuscaListaSMP>("RetornoBuscaListaSMP"),
        WcfType<RetornoCancelaSMP>("RetornoCancelaSMP"),
        WcfType<RetornoInserePontoSMP>("RetornoInserePontoSMP"),
        WcfType<RetornoFinalizaSMP>("RetornoFinalizaSMP"),
        WcfType<RetornoBuscaTiposCarga>("RetornoBuscaTiposCarga"),
        WcfType<RetornoBuscaTipoCarga>("RetornoBuscaTipoCarga"),
        WcfType<RetornoBuscaSMPPlanoViagem>("RetornoBuscaSMPPlanoViagem"),
        WcfType<RetornoAtualizaPreSMPCarregamento>("RetornoAtualizaPreSMPCarregamento"),
        WcfType<RetornoReprogramaSMP>("RetornoReprogramaSMP"),
        WcfType<RetornoInserePreSMP>("RetornoInserePreSMP"),
    };
    RegisterWcfTypes(registration.types, types, typesNs, kModule);
    // The array is an alias of a template, not a class pair made by the macro, so it has no row in
    // the table and is registered by its type information. It goes into the types' namespace like
    // the items it holds.
    registration.types.RegisterXSInfo(soap::TypeOf<ArrayOfSMPPontoModeloIntegracao>(), typesNs,
                                      "ArrayOfSMPPontoModeloIntegracao", kModule);
}

} // namespace korvu::webservices
