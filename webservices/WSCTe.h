#pragma once
// The freight-document service ICTe (document, .NET's default namespace unless set): its
// operations by name, each answering in the element of its name + "Result".

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterWSCTe(const TRegistration& registration);

} // namespace korvu::webservices
