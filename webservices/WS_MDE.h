#pragma once
// The received-invoice service ISDM (RPC, urn:U_SDM-ISDM): the data-provider operations,
// XmlArmazenado and ConsultaNotasDestinadas, and the invoice structure they answer.

#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

/// One invoice addressed to the company, as an RPC structure: every member always written.
class NFeStruct : public soap::TRemotable {
    KORVU_REMOTABLE(NFeStruct)
public:
    std::string chave;
    std::string situacao;
    std::string serie;
    std::string dtautorizacao;
    std::string dtemissao;
    std::string dtcancelamento;
    std::string docdestinatario;
    std::string nomedestinatario;
    std::string cnpj;
    std::int32_t nnf = 0;
    std::int32_t codnf = 0;
    std::string xmldestinatario;
    std::int32_t eventos = 0;
    std::string email;
};
using NFeStructArray = soap::TObjectArray<NFeStruct>;

void RegisterWS_MDE(const TRegistration& registration);

} // namespace korvu::webservices
