#pragma once
// The fleet-integration service (WSIntegracaoRavex): SiviraFullWebServiceSoap (document) and
// its plain-HTTP GET and POST bindings SiviraFullWebServiceHttpGet and
// SiviraFullWebServiceHttpPost (RPC, no SOAP action) over a subset of its operations. The
// namespace of all three is the service's own address, "SiviraFullWebServiceSoap.Url" unless
// "SiviraFullWebServiceSoap.Namespace" is set; the SOAP action is that address + "/" +
// operation.

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterWSIntegracaoRavex(const TRegistration& registration);

} // namespace korvu::webservices
