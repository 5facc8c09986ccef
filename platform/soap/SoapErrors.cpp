/*
 * Builds a fault's message from its text and code, and keeps the separate parts for the caller.
 */
#include "platform/soap/SoapErrors.h"

namespace korvu::soap {

// The base is built first, so the message reads the strings before they are moved.
ESoapFault::ESoapFault(std::string faultCode, std::string faultString, std::string faultActor,
                       std::string detail)
    : ESoapError("The service refused the request: " +
                 (faultString.empty() ? std::string("(no reason given)") : faultString) + " [" +
                 faultCode + "]"),
      faultCode_(std::move(faultCode)), faultString_(std::move(faultString)),
      faultActor_(std::move(faultActor)), detail_(std::move(detail)) {}

} // namespace korvu::soap
