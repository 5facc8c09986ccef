#pragma once
// Writing the SOAP 1.1 request of a registered operation and reading its response.
//
// Document style: the body holds the operation's wrapper element in the interface's
// namespace with one element per parameter, literal; the members of a message are written
// in the namespace their class is registered in (or the parameter's own namespace). RPC
// style: the operation element, then each value SOAP-encoded with its xsi:type; arrays as
// SOAP-ENC:Array. Optional members are written only when set; array members are written as
// one element holding items of their registered item name, or else as the member's element
// repeated per item. A request is written in the interface's declared character encoding
// (UTF-8 when it declares none); a character the encoding cannot carry travels as a
// character reference, so nothing is lost.
//
// Reading is lenient where SOAP allows variation: members and results are found by local
// name whatever their namespace, references (href="#id") are followed, an xsi:type naming a
// registered subclass of the expected class builds that subclass.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"

#include <QByteArray>

#include <span>
#include <string>

namespace korvu::soap {

/// One argument of a call, matched to the operation's parameter of the same position.
struct TArgument {
    const TTypeInfo* type;
    /// The value sent (in and in-out parameters).
    const void* value;
    /// Where the answer goes (in-out and out parameters).
    void* target;
};

template <class T> TArgument In(const T& value) {
    return {&TypeOf<T>(), &value, nullptr};
}
template <class T> TArgument InOut(T& variable) {
    return {&TypeOf<T>(), &variable, &variable};
}
template <class T> TArgument Out(T& variable) {
    return {&TypeOf<T>(), nullptr, &variable};
}

/// Where the result of a call goes; an empty target ignores it.
struct TResultTarget {
    const TTypeInfo* type = nullptr;
    void* value = nullptr;
};

struct TSoapRequest {
    /// The whole envelope in the request's character encoding.
    QByteArray envelope;
    /// The SOAPAction header's value, without its quotes (empty when none is registered).
    std::string soapAction;
    /// "text/xml; charset=..."
    std::string contentType;
};

/// Checks `arguments` against the operation's parameters (count, types, directions).
/// Throws EInvalidOperation naming the operation and the parameter.
void CheckArguments(const TOperationInfo& operation, std::span<const TArgument> arguments);

/// Writes the request of `operation` of `service`. Throws EInvalidOperation when the
/// arguments do not fit the operation or a type is not registered, EConvertError for a value
/// that XML cannot carry.
TSoapRequest WriteRequest(const TInvokableInfo& service, const TOperationInfo& operation,
                          std::span<const TArgument> arguments, const TRemotableRegistry& types);

/// Reads the response to `operation`: its result into `result`, the in-out and out
/// parameters into their arguments' targets. Throws ESoapFault when the response is a SOAP
/// fault, ESoapError when it is no SOAP 1.1 response to the operation or a value in it does
/// not read as its type.
void ReadResponse(const TInvokableInfo& service, const TOperationInfo& operation,
                  const QByteArray& response, TResultTarget result,
                  std::span<const TArgument> arguments, const TRemotableRegistry& types);

} // namespace korvu::soap
