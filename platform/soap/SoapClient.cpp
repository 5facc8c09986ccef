/*
 * Runs one call from start to end: finds the operation, writes the request, sends it and reads the
 * answer into the caller's variables.
 */
#include "platform/soap/SoapClient.h"

#include "platform/core/Exceptions.h"

namespace korvu::soap {

void TSoapClient::Invoke(std::string_view operation, std::span<const TArgument> arguments,
                         TResultTarget result) {
    const TOperationInfo& info = service_.Operation(operation);
    // An empty namespace would leave the operation's element unqualified.
    if (service_.Namespace().empty())
        throw EInvalidOperation("The service interface " + service_.Name() +
                                " has no namespace; set it before calling the service");
    const TSoapRequest request = WriteRequest(service_, info, arguments, types_);
    ReadResponse(service_, info, transport_.Send(request), result, arguments, types_);
}

} // namespace korvu::soap
