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

#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

class BaseModeloIntegracao2 : public soap::TRemotable {
    KORVU_REMOTABLE(BaseModeloIntegracao2)
};
class BaseModeloIntegracao : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(BaseModeloIntegracao)
};
class SMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(SMPModeloIntegracao2)
};
class SMPModeloIntegracao : public SMPModeloIntegracao2 {
    KORVU_REMOTABLE(SMPModeloIntegracao)
};
class BuscaSMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaSMPModeloIntegracao2)
};
class BuscaSMPModeloIntegracao : public BuscaSMPModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaSMPModeloIntegracao)
};
class CancelaSMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(CancelaSMPModeloIntegracao2)
};
class CancelaSMPModeloIntegracao : public CancelaSMPModeloIntegracao2 {
    KORVU_REMOTABLE(CancelaSMPModeloIntegracao)
};
class FinalizaSMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(FinalizaSMPModeloIntegracao2)
};
class FinalizaSMPModeloIntegracao : public FinalizaSMPModeloIntegracao2 {
    KORVU_REMOTABLE(FinalizaSMPModeloIntegracao)
};
class BuscaTiposCargaModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaTiposCargaModeloIntegracao2)
};
class BuscaTiposCargaModeloIntegracao : public BuscaTiposCargaModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaTiposCargaModeloIntegracao)
};
class BuscaTipoCargaModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaTipoCargaModeloIntegracao2)
};
class BuscaTipoCargaModeloIntegracao : public BuscaTipoCargaModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaTipoCargaModeloIntegracao)
};
class BuscaSMPPlanoViagemModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaSMPPlanoViagemModeloIntegracao2)
};
class BuscaSMPPlanoViagemModeloIntegracao : public BuscaSMPPlanoViagemModeloIntegracao2 {
    KORVU_REMOTABLE(BuscaSMPPlanoViagemModeloIntegracao)
};
class PreSMPCarregamentoModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(PreSMPCarregamentoModeloIntegracao2)
};
class PreSMPCarregamentoModeloIntegracao : public PreSMPCarregamentoModeloIntegracao2 {
    KORVU_REMOTABLE(PreSMPCarregamentoModeloIntegracao)
};
class ReprogramaSMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(ReprogramaSMPModeloIntegracao2)
};
class ReprogramaSMPModeloIntegracao : public ReprogramaSMPModeloIntegracao2 {
    KORVU_REMOTABLE(ReprogramaSMPModeloIntegracao)
};
class PreSMPModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(PreSMPModeloIntegracao2)
};
class PreSMPModeloIntegracao : public PreSMPModeloIntegracao2 {
    KORVU_REMOTABLE(PreSMPModeloIntegracao)
};
class SMPPontoModeloIntegracao2 : public BaseModeloIntegracao2 {
    KORVU_REMOTABLE(SMPPontoModeloIntegracao2)
};
class SMPPontoModeloIntegracao : public SMPPontoModeloIntegracao2 {
    KORVU_REMOTABLE(SMPPontoModeloIntegracao)
};
class SMPPontoReprogramacaoModeloIntegracao2 : public SMPPontoModeloIntegracao2 {
    KORVU_REMOTABLE(SMPPontoReprogramacaoModeloIntegracao2)
};
class SMPPontoReprogramacaoModeloIntegracao : public SMPPontoReprogramacaoModeloIntegracao2 {
    KORVU_REMOTABLE(SMPPontoReprogramacaoModeloIntegracao)
};
class RetornoModelo2 : public soap::TRemotable {
    KORVU_REMOTABLE(RetornoModelo2)
};
class RetornoModelo : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoModelo)
};
class RetornoMensagemModelo2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoMensagemModelo2)
};
class RetornoMensagemModelo : public RetornoMensagemModelo2 {
    KORVU_REMOTABLE(RetornoMensagemModelo)
};
class RetornoInsereSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoInsereSMP2)
};
class RetornoInsereSMP : public RetornoInsereSMP2 {
    KORVU_REMOTABLE(RetornoInsereSMP)
};
class RetornoBuscaSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoBuscaSMP2)
};
class RetornoBuscaSMP : public RetornoBuscaSMP2 {
    KORVU_REMOTABLE(RetornoBuscaSMP)
};
class RetornoBuscaListaSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoBuscaListaSMP2)
};
class RetornoBuscaListaSMP : public RetornoBuscaListaSMP2 {
    KORVU_REMOTABLE(RetornoBuscaListaSMP)
};
class RetornoCancelaSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoCancelaSMP2)
};
class RetornoCancelaSMP : public RetornoCancelaSMP2 {
    KORVU_REMOTABLE(RetornoCancelaSMP)
};
class RetornoInserePontoSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoInserePontoSMP2)
};
class RetornoInserePontoSMP : public RetornoInserePontoSMP2 {
    KORVU_REMOTABLE(RetornoInserePontoSMP)
};
class RetornoFinalizaSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoFinalizaSMP2)
};
class RetornoFinalizaSMP : public RetornoFinalizaSMP2 {
    KORVU_REMOTABLE(RetornoFinalizaSMP)
};
class RetornoBuscaTiposCarga2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoBuscaTiposCarga2)
};
class RetornoBuscaTiposCarga : public RetornoBuscaTiposCarga2 {
    KORVU_REMOTABLE(RetornoBuscaTiposCarga)
};
class RetornoBuscaTipoCarga2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoBuscaTipoCarga2)
};
class RetornoBuscaTipoCarga : public RetornoBuscaTipoCarga2 {
    KORVU_REMOTABLE(RetornoBuscaTipoCarga)
};
class RetornoBuscaSMPPlanoViagem2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoBuscaSMPPlanoViagem2)
};
class RetornoBuscaSMPPlanoViagem : public RetornoBuscaSMPPlanoViagem2 {
    KORVU_REMOTABLE(RetornoBuscaSMPPlanoViagem)
};
class RetornoAtualizaPreSMPCarregamento2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoAtualizaPreSMPCarregamento2)
};
class RetornoAtualizaPreSMPCarregamento : public RetornoAtualizaPreSMPCarregamento2 {
    KORVU_REMOTABLE(RetornoAtualizaPreSMPCarregamento)
};
class RetornoReprogramaSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoReprogramaSMP2)
};
class RetornoReprogramaSMP : public RetornoReprogramaSMP2 {
    KORVU_REMOTABLE(RetornoReprogramaSMP)
};
class RetornoInserePreSMP2 : public RetornoModelo2 {
    KORVU_REMOTABLE(RetornoInserePreSMP2)
};
class RetornoInserePreSMP : public RetornoInserePreSMP2 {
    KORVU_REMOTABLE(RetornoInserePreSMP)
};

/// The points of a monitoring request, each item in an element "SMPPontoModeloIntegracao".
using ArrayOfSMPPontoModeloIntegracao = soap::TObjectArray<SMPPontoModeloIntegracao2>;

void RegisterApisulLog(const TRegistration& registration);

} // namespace korvu::webservices
