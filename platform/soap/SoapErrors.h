#pragma once
// The failures of a SOAP call, as the caller sees them. A misuse of the definitions (an
// operation that is not registered, an argument of the wrong type) is an EInvalidOperation
// instead: it is a fault of the calling code, not of the service or the network.
//
//   ESoapError    the request could not be sent, or the answer is no SOAP 1.1 response to it
//   ESoapFault    the service answered with a SOAP fault
//   ESoapTimeout  no answer within the time the caller allowed

#include "platform/core/Exceptions.h"

#include <string>

namespace korvu::soap {

class ESoapError : public Exception {
public:
    using Exception::Exception;
};

/// The service's own refusal: its fault code, its text, the actor and the detail it sent.
class ESoapFault : public ESoapError {
public:
    ESoapFault(std::string faultCode, std::string faultString, std::string faultActor,
               std::string detail);
    const std::string& FaultCode() const { return faultCode_; }
    const std::string& FaultString() const { return faultString_; }
    const std::string& FaultActor() const { return faultActor_; }
    /// The detail element's content as XML text; empty when the fault carried none.
    const std::string& Detail() const { return detail_; }

private:
    std::string faultCode_;
    std::string faultString_;
    std::string faultActor_;
    std::string detail_;
};

class ESoapTimeout : public ESoapError {
public:
    using ESoapError::ESoapError;
};

} // namespace korvu::soap
