#pragma once
// Calling an operation of a registered interface: the request is written from the
// registration, sent through a transport and its answer read back into C++ values.
//
//   THttpTransport http("https://cep.example.com/soap/ISDMCep");
//   http.SetTimeout(std::chrono::seconds(30));
//   TSoapClient client(invokables.Interface("ISDMCep"), types, http);
//   auto ceps = client.Call<CepStructArray>("ConsultaCep", hash, cep, info);
//
// Arguments are given in the parameters' order: plain values for in parameters, or
// In(value), InOut(variable), Out(variable).

#include "platform/soap/HttpTransport.h"
#include "platform/soap/SoapMessage.h"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>

namespace korvu::soap {

class TSoapClient {
public:
    TSoapClient(const TInvokableInfo& service, const TRemotableRegistry& types,
                TSoapTransport& transport)
        : service_(service), types_(types), transport_(transport) {}

    /// Calls `operation` and answers its result (R = void: the result is not read). Throws
    /// EInvalidOperation for an unknown operation, arguments that do not fit it, or an
    /// interface without a namespace; ESoapFault, ESoapTimeout and ESoapError as the
    /// transport and ReadResponse raise them.
    template <class R = void, class... A>
    R Call(std::string_view operation, const A&... arguments) {
        const std::array<TArgument, sizeof...(A)> list{AsArgument(arguments)...};
        if constexpr (std::is_void_v<R>) {
            Invoke(operation, list, {});
        } else {
            R result{};
            Invoke(operation, list, {&TypeOf<R>(), &result});
            return result;
        }
    }

    void Invoke(std::string_view operation, std::span<const TArgument> arguments,
                TResultTarget result);

private:
    template <class A> static TArgument AsArgument(const A& argument) {
        if constexpr (std::is_same_v<A, TArgument>)
            return argument;
        else
            return In(argument);
    }

    const TInvokableInfo& service_;
    const TRemotableRegistry& types_;
    TSoapTransport& transport_;
};

} // namespace korvu::soap
