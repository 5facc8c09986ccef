/*
 * Describes the RPC address lookup to the registries: the interface with its two queries, and the
 * structure and array they answer with. CepStruct::StaticClassInfo supplies the field mapping that
 * RegisterWS_CEP then puts in the type registry. Nothing here performs a lookup.
 */
#include "webservices/WS_CEP.h"

#include "webservices/ServiceDefinitions.h"

namespace korvu::webservices {
namespace {

constexpr const char* kModule = "WS_CEP";
constexpr const char* kNamespace = "urn:U_SDM-ISDMCep";

} // namespace

const soap::TClassInfo& CepStruct::StaticClassInfo() {
    using soap::Rpc;
    // Built on the first call and kept, so each caller gets a reference to the same description.
    // Names and members are paired by hand, and as all six are strings, a swapped pair would still
    // compile and put a value under the wrong name.
    static const auto info = soap::DescribeClass<CepStruct>(
        "CepStruct",
        {Rpc("cod_munic", &CepStruct::cod_munic), Rpc("cep", &CepStruct::cep),
         Rpc("endereco", &CepStruct::endereco), Rpc("uf", &CepStruct::uf),
         Rpc("nome_munic", &CepStruct::nome_munic), Rpc("bairro", &CepStruct::bairro)});
    return info;
}

void RegisterWS_CEP(const TRegistration& registration) {
    auto& service =
        registration.invokables.RegisterInterface("ISDMCep", kNamespace, "utf-8", kModule);
    // The std::string is needed because two C strings cannot be joined with +. The placeholder
    // stands for the operation, so ConsultaCep gives "urn:U_SDM-ISDMCep#ConsultaCep".
    service.SetDefaultSoapAction(std::string(kNamespace) + "#%operationName%");
    AddDataProviderOperations(service);
    service.AddOperation("ConsultaCep")
        .In<std::string>("pHashAut")
        .In<std::string>("cep")
        .In<std::string>("pInfo")
        .Returns<CepStructArray>();
    service.AddOperation("ConsultaEndereco")
        .In<std::string>("pHashAut")
        .In<std::string>("endereco")
        .In<std::string>("bairro")
        .In<std::string>("nome_munic")
        .In<std::string>("uf")
        .In<std::int32_t>("limit")
        .In<std::string>("pInfo")
        .Returns<CepStructArray>();

    // The types go under "urn:U_SDM", not under the interface's own "urn:U_SDM-ISDMCep"; WS_MDE
    // registers its types in the same namespace.
    registration.types.RegisterXSClass(CepStruct::StaticClassInfo(), kSdmTypesNamespace,
                                       "CepStruct", kModule);
    // The array is an alias of a template with no StaticClassInfo of its own here, so it is
    // registered through its type information.
    registration.types.RegisterXSInfo(soap::TypeOf<CepStructArray>(), kSdmTypesNamespace,
                                      "CepStructArray", kModule);
}

} // namespace korvu::webservices
