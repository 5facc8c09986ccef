#pragma once
// The monitoring-request service ISMP (document, .NET's default namespace unless set): twelve
// operations, each taking the caller's token and an integration model and answering a
// result in the element of its name + "Result".
//
// The type classes follow the service's schema extensions: the integration models derive
// from BaseModeloIntegracao2, the results from RetornoModelo2, and
// SMPPontoReprogramacaoModeloIntegracao2 from SMPPontoModeloIntegracao2. Their members are
// optional elements; the schema is not part of the library, so they declare none yet. Each
// schema type T has its class T2 and the member-less class T registered as the element of the
// same name, in "ApisulLog.TypesNamespace" (the interface's namespace unless set).

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {

KORVU_WCF_TYPE(BaseModeloIntegracao, soap::TRemotable)
KORVU_WCF_TYPE(SMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(BuscaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(CancelaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(FinalizaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(BuscaTiposCargaModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(BuscaTipoCargaModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(BuscaSMPPlanoViagemModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(PreSMPCarregamentoModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(ReprogramaSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(PreSMPModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(SMPPontoModeloIntegracao, BaseModeloIntegracao2)
KORVU_WCF_TYPE(SMPPontoReprogramacaoModeloIntegracao, SMPPontoModeloIntegracao2)
KORVU_WCF_TYPE(RetornoModelo, soap::TRemotable)
KORVU_WCF_TYPE(RetornoMensagemModelo, RetornoModelo2)
KORVU_WCF_TYPE(RetornoInsereSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoBuscaSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoBuscaListaSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoCancelaSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoInserePontoSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoFinalizaSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoBuscaTiposCarga, RetornoModelo2)
KORVU_WCF_TYPE(RetornoBuscaTipoCarga, RetornoModelo2)
KORVU_WCF_TYPE(RetornoBuscaSMPPlanoViagem, RetornoModelo2)
KORVU_WCF_TYPE(RetornoAtualizaPreSMPCarregamento, RetornoModelo2)
KORVU_WCF_TYPE(RetornoReprogramaSMP, RetornoModelo2)
KORVU_WCF_TYPE(RetornoInserePreSMP, RetornoModelo2)

/// The points of a monitoring request, each item in an element "SMPPontoModeloIntegracao".
using ArrayOfSMPPontoModeloIntegracao = soap::TObjectArray<SMPPontoModeloIntegracao2>;

void RegisterApisulLog(const TRegistration& registration);

} // namespace korvu::webservices
