#pragma once
// The manifest service IMDFe (document, .NET's default namespace unless set): its
// operations by name, each answering in the element of its name + "Result".

#include "webservices/WebServices.h"

namespace korvu::webservices {

void RegisterWSMDFe(const TRegistration& registration);

} // namespace korvu::webservices
