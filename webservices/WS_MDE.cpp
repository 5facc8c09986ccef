/*
 * Describes the RPC service ISDM to the registries: a query that answers a list of invoices, and a
 * check on one key. NFeStruct::StaticClassInfo maps the invoice's fields, and RegisterWS_MDE
 * registers the interface first, then the structure and its array. The shape follows WS_CEP, whose
 * header supplies the namespace shared by the types.
 */
#include "webservices/WS_MDE.h"

#include "webservices/ServiceDefinitions.h"
#include "webservices/WS_CEP.h"

namespace korvu::webservices {
namespace {

constexpr const char* kModule = "WS_MDE";
constexpr const char* kNamespace = "urn:U_SDM-ISDM";

} // namespace

const soap::TClassInfo& NFeStruct::StaticClassInfo() {
    using soap::Rpc;
    // Created once, on first use. The numbers nnf, codnf and eventos start at 0 in the class, so
    // an invoice that never sets them carries 0, not an absent value. The three dt fields are
    // plain strings, so no date conversion takes place in this mapping.
    static const auto info = soap::DescribeClass<NFeStruct>(
        "NFeStruct",
        {Rpc("chave", &NFeStruct::chave), Rpc("situacao", &NFeStruct::situacao),
         Rpc("serie", &NFeStruct::serie), Rpc("dtautorizacao", &NFeStruct::dtautorizacao),
         Rpc("dtemissao", &NFeStruct::dtemissao), Rpc("dtcancelamento", &NFeStruct::dtcancelamento),
         Rpc("docdestinatario", &NFeStruct::docdestinatario),
         Rpc("nomedestinatario", &NFeStruct::nomedestinatario), Rpc("cnpj", &NFeStruct::cnpj),
         Rpc("nnf", &NFeStruct::nnf), Rpc("codnf", &NFeStruct::codnf),
         Rpc("xmldestinatario", &NFeStruct::xmldestinatario), Rpc("eventos", &NFeStruct::eventos),
         Rpc("email", &NFeStruct::email)});
    return info;
}

void RegisterWS_MDE(const TRegistration& registration) {
    auto& service = registration.invokables.RegisterInterface("ISDM", kNamespace, "utf-8", kModule);
    service.SetDefaultSoapAction(std::string(kNamespace) + "#%operationName%");
    AddDataProviderOperations(service);
    // The result is declared as an 8-bit unsigned number, not a bool, so a caller gets a number to
    // interpret.
    service.AddOperation("XmlArmazenado")
        .In<std::string>("grupo")
        .In<std::string>("chave")
        .Returns<std::uint8_t>();
    // Both date limits are declared as strings, like the dt fields of the answer; limit is the one
    // numeric parameter.
    service.AddOperation("ConsultaNotasDestinadas")
        .In<std::string>("grupo")
        .In<std::string>("cnpj")
        .In<std::string>("datainicial")
        .In<std::string>("datafinal")
        .In<std::int32_t>("limit")
        .In<std::string>("customwhere")
        .Returns<NFeStructArray>();

    // kSdmTypesNamespace is declared in WS_CEP.h, which is why this module includes that header.
    // The interface itself keeps its own kNamespace.
    registration.types.RegisterXSClass(NFeStruct::StaticClassInfo(), kSdmTypesNamespace,
                                       "NFeStruct", kModule);
    registration.types.RegisterXSInfo(soap::TypeOf<NFeStructArray>(), kSdmTypesNamespace,
                                      "NFeStructArray", kModule);
}

} // namespace korvu::webservices
