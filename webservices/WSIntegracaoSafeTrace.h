#pragma once
// The reading service LeitorCarnesWS (document, the provider's namespace, no SOAP action):
// one operation, xml.

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterWSIntegracaoSafeTrace(const TRegistration& registration);

} // namespace korvu::webservices
