#pragma once
// How C++ values travel in SOAP messages. Every type that a message member, an operation's
// parameter or its result may have is described by one TTypeInfo, found with TypeOf<T>():
//
//   std::string, std::int32_t, std::int64_t, bool, double, std::uint8_t
//                              the schema's string, int, long, boolean, double, unsignedByte
//   Variant                    anyType: the kind of each value travels with it (xsi:type)
//   std::unique_ptr<TXSDateTime>, std::unique_ptr<TXSDecimal>
//                              dateTime and decimal wrappers; no wrapper is written as nil
//   an enumeration E           its names, from SoapEnumNames(E) found beside E
//   a TNamedText descendant    a text type of its own name (the registry names it)
//   std::unique_ptr<C>         a message object of a TRemotable class C (TRemotable.h)
//   std::vector<T>             an array of any of these (TObjectArray<C> for objects)
//
// Enumerations, named text types, message classes and arrays get their XML name and
// namespace from the remotable-type registry (RemotableRegistry.h); the built-in ones carry
// their schema name here.

#include "platform/core/Variant.h"
#include "platform/soap/XSTypes.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace korvu::soap {

enum class TTypeKind {
    Scalar,  // written as the element's text: built-in types, wrappers, enumerations, named text
    Variant, // a scalar whose schema type travels with each value
    Class,   // a message object with its members as child elements
    Array,   // items, each an element
};

/// The schema's namespace, in which the built-in types live.
inline constexpr const char* kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

class TTypeInfo {
public:
    TTypeInfo(TTypeKind kind, std::string name, std::string xsdName = {})
        : kind_(kind), name_(std::move(name)), xsdName_(std::move(xsdName)) {}
    virtual ~TTypeInfo() = default;
    TTypeInfo(const TTypeInfo&) = delete;
    TTypeInfo& operator=(const TTypeInfo&) = delete;

    TTypeKind Kind() const { return kind_; }
    /// The C++ name, for messages ("std::string", "CepStruct", "std::vector<CepStruct>").
    const std::string& Name() const { return name_; }
    /// The built-in schema type ("string", "dateTime"); empty for the types a registry names.
    const std::string& XsdName() const { return xsdName_; }
    /// True when the value at `value` is absent (an empty wrapper or object pointer), written
    /// as nil.
    virtual bool IsNil(const void* value) const {
        (void)value;
        return false;
    }
    /// Stores what a nil element stands for: no wrapper or object, Null, or the default.
    virtual void SetNil(void* value) const { (void)value; }

private:
    TTypeKind kind_;
    std::string name_;
    std::string xsdName_;
};

/// A value written as text.
class TScalarType : public TTypeInfo {
public:
    using TTypeInfo::TTypeInfo;
    virtual std::string ToText(const void* value) const = 0;
    /// Stores the value read from `text`; throws EConvertError naming the text and the type.
    virtual void FromText(std::string_view text, void* value) const = 0;
};

/// A Variant: Null as nil, the others as the built-in type of their kind.
class TVariantType : public TTypeInfo {
public:
    TVariantType() : TTypeInfo(TTypeKind::Variant, "Variant", "anyType") {}
    bool IsNil(const void* value) const override;
    void SetNil(void* value) const override;
    /// The built-in schema type of the value held ("int", "string", ...).
    std::string XsdNameOf(const Variant& value) const;
    std::string ToText(const Variant& value) const;
    /// The value of `text` sent as the built-in type `xsdName` (text when not known).
    Variant FromText(std::string_view text, std::string_view xsdName) const;
};

class TArrayType : public TTypeInfo {
public:
    TArrayType(std::string name, const TTypeInfo& itemType)
        : TTypeInfo(TTypeKind::Array, std::move(name)), itemType_(itemType) {}
    const TTypeInfo& ItemType() const { return itemType_; }
    virtual std::size_t Count(const void* array) const = 0;
    virtual const void* Item(const void* array, std::size_t index) const = 0;
    /// Adds a default item at the end and answers where it lives.
    virtual void* Append(void* array) const = 0;
    virtual void Clear(void* array) const = 0;

private:
    const TTypeInfo& itemType_;
};

/// The base of the text types that a service names ("ObterDadosNFeResult"): a distinct C++
/// type holding text. When the element read holds elements rather than text, the text is
/// their XML.
struct TNamedText {
    std::string Text;
};

/// The built-in types, one explicit specialization each.
template <class T> struct TBuiltinType;

#define KORVU_SOAP_BUILTIN(Type)                                                                   \
    template <> struct TBuiltinType<Type> { static const TTypeInfo& Get(); };
KORVU_SOAP_BUILTIN(std::string)
KORVU_SOAP_BUILTIN(std::int32_t)
KORVU_SOAP_BUILTIN(std::int64_t)
KORVU_SOAP_BUILTIN(bool)
KORVU_SOAP_BUILTIN(double)
KORVU_SOAP_BUILTIN(std::uint8_t)
KORVU_SOAP_BUILTIN(Variant)
KORVU_SOAP_BUILTIN(std::unique_ptr<TXSDateTime>)
KORVU_SOAP_BUILTIN(std::unique_ptr<TXSDecimal>)
#undef KORVU_SOAP_BUILTIN

/// The readable name of a C++ type, for messages.
std::string TypeName(const std::type_info& type);

std::string EnumToText(std::span<const char* const> names, int value, const std::string& type);
int EnumFromText(std::span<const char* const> names, std::string_view text,
                 const std::string& type);

/// An enumeration: the names of its values in order, from `SoapEnumNames(E)` declared beside
/// E ("Ativo", "Inativo"); the text of a value outside them is refused both ways.
template <class E> class TEnumType : public TScalarType {
public:
    TEnumType() : TScalarType(TTypeKind::Scalar, TypeName(typeid(E))) {}
    std::string ToText(const void* value) const override {
        return EnumToText(SoapEnumNames(E{}), static_cast<int>(*static_cast<const E*>(value)),
                          Name());
    }
    void FromText(std::string_view text, void* value) const override {
        *static_cast<E*>(value) = static_cast<E>(EnumFromText(SoapEnumNames(E{}), text, Name()));
    }
};

template <class T> class TNamedTextType : public TScalarType {
public:
    TNamedTextType() : TScalarType(TTypeKind::Scalar, TypeName(typeid(T))) {}
    std::string ToText(const void* value) const override {
        return static_cast<const T*>(value)->Text;
    }
    void FromText(std::string_view text, void* value) const override {
        static_cast<T*>(value)->Text = std::string(text);
    }
};

template <class V> class TVectorType : public TArrayType {
public:
    static_assert(!std::is_same_v<V, bool>, "arrays of Booleans are not supported");
    TVectorType(const TTypeInfo& itemType)
        : TArrayType("std::vector<" + itemType.Name() + ">", itemType) {}
    std::size_t Count(const void* array) const override { return Of(array).size(); }
    const void* Item(const void* array, std::size_t index) const override {
        return &Of(array)[index];
    }
    void* Append(void* array) const override {
        return &static_cast<std::vector<V>*>(array)->emplace_back();
    }
    void Clear(void* array) const override { static_cast<std::vector<V>*>(array)->clear(); }

private:
    static const std::vector<V>& Of(const void* array) {
        return *static_cast<const std::vector<V>*>(array);
    }
};

template <class T> struct TIsVector : std::false_type {};
template <class Item> struct TIsVector<std::vector<Item>> : std::true_type {
    using ItemType = Item;
};

/// The description of T, for the types listed at the top of this file (a message class C
/// as std::unique_ptr<C>: TRemotable.h); anything else does not compile.
template <class T> const TTypeInfo& TypeOf() {
    if constexpr (std::is_enum_v<T>) {
        static const TEnumType<T> type;
        return type;
    } else if constexpr (std::is_base_of_v<TNamedText, T>) {
        static const TNamedTextType<T> type;
        return type;
    } else if constexpr (TIsVector<T>::value) {
        using Item = typename TIsVector<T>::ItemType;
        static const TVectorType<Item> type(TypeOf<Item>());
        return type;
    } else if constexpr (requires { T::element_type::StaticClassInfo(); }) {
        return T::element_type::StaticClassInfo();
    } else {
        return TBuiltinType<T>::Get();
    }
}

} // namespace korvu::soap
