#pragma once
// The transaction service WSTransacional (document, the provider's namespace, no declared
// encoding): one operation, execute, taking a request of named fields and answering named
// fields.

#include "platform/soap/TRemotable.h"
#include "webservices/WebServices.h"

namespace korvu::webservices {

/// One named value.
class fieldTO : public soap::TRemotable {
    KORVU_REMOTABLE(fieldTO)
public:
    soap::TOptional<std::string> key;
    soap::TOptional<std::string> value;
};

/// A request: its context and its fields, each written only when set.
class requestTO : public soap::TRemotable {
    KORVU_REMOTABLE(requestTO)
public:
    soap::TOptional<std::string> context;
    soap::TOptional<soap::TObjectArray<fieldTO>> fields;
};

/// The answer: the fields, each in an element "fields".
using responseTO = soap::TObjectArray<fieldTO>;

void RegisterWS_PamCard(const TRegistration& registration);

} // namespace korvu::webservices
