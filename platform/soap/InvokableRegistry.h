#pragma once
// The registry of invokable interfaces: the service interfaces a client can call, each with
// its namespace, the character encoding it declares, its SOAP action, its binding style and
// its operations in the order of their declaration, with each operation's parameters, result
// and the names of their elements. The definitions of a service register their interfaces
// when the library loads, each tagged with its module, and take them out when it unloads.

#include "platform/soap/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::soap {

enum class TSoapStyle {
    Rpc,      // the operation and its parameters SOAP-encoded, each value with its type
    Document, // the operation's wrapper element holding its parameters, literal
};

enum class TParamDirection { In, InOut, Out };

struct TParamInfo {
    std::string name;
    const TTypeInfo* type = nullptr;
    TParamDirection direction = TParamDirection::In;
    /// The namespace of the parameter's content (the members of a message, the items of an
    /// array) where it differs from its type's: the WCF data-contract namespace of the type.
    std::string ns;
    /// For an array parameter, the element name of its items ("[ArrayItemName=\"fields\"]").
    std::string arrayItemName;
};

class TOperationInfo {
public:
    explicit TOperationInfo(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const std::vector<TParamInfo>& Params() const { return params_; }
    /// The result's type; nullptr when the operation has none or none is registered (the
    /// caller then chooses how to read it).
    const TTypeInfo* ResultType() const { return resultType_; }
    /// The result's element ("[ReturnName=\"GerarCarregamentoResult\"]"); empty: the first
    /// element of the response that is no out parameter.
    const std::string& ReturnName() const { return returnName_; }
    /// For an array result, the element name of its items.
    const std::string& ResultArrayItemName() const { return resultArrayItemName_; }

    template <class T>
    TOperationInfo& In(std::string name, std::string ns = {}, std::string arrayItemName = {}) {
        return AddParam(std::move(name), TypeOf<T>(), TParamDirection::In, std::move(ns),
                        std::move(arrayItemName));
    }
    template <class T> TOperationInfo& InOut(std::string name) {
        return AddParam(std::move(name), TypeOf<T>(), TParamDirection::InOut, {}, {});
    }
    template <class T> TOperationInfo& Out(std::string name) {
        return AddParam(std::move(name), TypeOf<T>(), TParamDirection::Out, {}, {});
    }
    template <class T>
    TOperationInfo& Returns(std::string returnName = {}, std::string arrayItemName = {}) {
        resultType_ = &TypeOf<T>();
        returnName_ = std::move(returnName);
        resultArrayItemName_ = std::move(arrayItemName);
        return *this;
    }
    TOperationInfo& SetReturnName(std::string returnName) {
        returnName_ = std::move(returnName);
        return *this;
    }

private:
    TOperationInfo& AddParam(std::string name, const TTypeInfo& type, TParamDirection direction,
                             std::string ns, std::string arrayItemName);

    std::string name_;
    std::vector<TParamInfo> params_;
    const TTypeInfo* resultType_ = nullptr;
    std::string returnName_;
    std::string resultArrayItemName_;
};

class TInvokableInfo {
public:
    TInvokableInfo(std::string name, std::string ns, std::string encoding, std::string module);

    const std::string& Name() const { return name_; }
    const std::string& Namespace() const { return ns_; }
    /// The character encoding the interface declares ("utf-8", "ISO-8859-1"); empty when it
    /// declares none (requests are then written in UTF-8).
    const std::string& Encoding() const { return encoding_; }
    const std::string& Module() const { return module_; }
    /// The default SOAP action, "%operationName%" standing for the operation called; empty
    /// when the interface registers none.
    const std::string& DefaultSoapAction() const { return soapAction_; }
    /// Document style when the document invocation option is registered, RPC otherwise.
    TSoapStyle Style() const { return document_ ? TSoapStyle::Document : TSoapStyle::Rpc; }
    const std::vector<std::unique_ptr<TOperationInfo>>& Operations() const { return operations_; }

    /// The SOAP action of `operation`: the default action with the operation's name put in.
    std::string SoapAction(std::string_view operation) const;
    /// The operation named `name`; nullptr when there is none.
    const TOperationInfo* FindOperation(std::string_view name) const;
    /// As FindOperation; throws EInvalidOperation naming the interface when there is none.
    const TOperationInfo& Operation(std::string_view name) const;

    void SetDefaultSoapAction(std::string pattern) { soapAction_ = std::move(pattern); }
    /// The document invocation option: document/literal instead of RPC/encoded.
    void SetDocumentStyle() { document_ = true; }
    /// Declares the next operation; operations keep the order of their declaration.
    TOperationInfo& AddOperation(std::string name);

private:
    std::string name_;
    std::string ns_;
    std::string encoding_;
    std::string module_;
    std::string soapAction_;
    bool document_ = false;
    std::vector<std::unique_ptr<TOperationInfo>> operations_;
};

class TInvokableRegistry {
public:
    /// Registers an interface (replacing one of the same name) and answers it for its
    /// action, style and operations to be declared.
    TInvokableInfo& RegisterInterface(std::string name, std::string ns, std::string encoding,
                                      std::string module);
    /// The interface named `name`; nullptr when there is none.
    const TInvokableInfo* Find(std::string_view name) const;
    /// As Find; throws EInvalidOperation when there is none.
    const TInvokableInfo& Interface(std::string_view name) const;
    /// Every interface in the order of registration.
    std::vector<const TInvokableInfo*> Interfaces() const;
    /// Takes out and frees every interface `module` registered.
    void UnregisterModule(std::string_view module);

private:
    std::vector<std::unique_ptr<TInvokableInfo>> interfaces_;
};

} // namespace korvu::soap
