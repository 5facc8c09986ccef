#pragma once
// The cargo-insurance endorsement service ATMWebSvrPortType (RPC, urn:ATMWebSvr,
// ISO-8859-1): seven operations on texts.

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterU_AverbacaoSeguroATM(const TRegistration& registration);

} // namespace korvu::webservices
