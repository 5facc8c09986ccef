#pragma once
// The address-lookup service ISDMCep (RPC, urn:U_SDM-ISDMCep): the data-provider operations,
// ConsultaCep and ConsultaEndereco, and the address structure they answer.

#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

/// One address, as an RPC structure: every member always written.
class CepStruct : public soap::TRemotable {
    KORVU_REMOTABLE(CepStruct)
public:
    std::string cod_munic;
    std::string cep;
    std::string endereco;
    std::string uf;
    std::string nome_munic;
    std::string bairro;
};
using CepStructArray = soap::TObjectArray<CepStruct>;

/// The namespace of the unit the address types come from.
inline constexpr const char* kSdmTypesNamespace = "urn:U_SDM";

void RegisterWS_CEP(const TRegistration& registration);

} // namespace korvu::webservices
