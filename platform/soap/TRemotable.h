#pragma once
// Message objects: the base class every message type derives from, the description of its
// members that the writer and reader of SOAP messages walk, and the three ways a member is
// written.
//
// A message class declares its members as plain C++ members and describes them once:
//
//   class CepStruct : public TRemotable {
//       KORVU_REMOTABLE(CepStruct)
//   public:
//       std::string cep;
//       std::int32_t nnf = 0;
//   };
//   const TClassInfo& CepStruct::StaticClassInfo() {
//       static const auto info = DescribeClass<CepStruct>(
//           "CepStruct", {Rpc("cep", &CepStruct::cep), Rpc("nnf", &CepStruct::nnf)});
//       return info;
//   }
//
// Ownership: a message owns everything it holds. Nested messages and wrappers are
// std::unique_ptr members and the objects of its arrays are TObjectArray items, so freeing a
// message frees each of them exactly once, the objects of an array before the array is
// emptied; arrays of plain values are simply released. A message cannot be copied.

#include "platform/soap/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvu::soap {

class TClassInfo;

class TRemotable {
public:
    TRemotable() = default;
    virtual ~TRemotable() = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    /// The description of the object's own class.
    virtual const TClassInfo& ClassInfo() const = 0;
};

/// An array of message objects, each owned by the array.
template <class C> using TObjectArray = std::vector<std::unique_ptr<C>>;

/// How a member is written into a request.
enum class TMemberDiscipline {
    Optional, // only when its "specified" flag is set (a TOptional member)
    Required, // always; an absent object or wrapper as nil
    Rpc,      // a member of an RPC structure: always, as a required member
};

/// An optional member: its value and the "specified" flag that says whether it is written.
/// Set stores the value and sets the flag; Specified is the stored-test. Reading a message
/// sets the flag of every member the message holds.
template <class T> class TOptional {
public:
    const T& Value() const { return value_; }
    void Set(T value) {
        value_ = std::move(value);
        specified_ = true;
    }
    bool Specified() const { return specified_; }
    /// Back to the default value, not written.
    void Clear() {
        value_ = T();
        specified_ = false;
    }

private:
    friend struct TMemberAccess;
    T value_{};
    bool specified_ = false;
};

/// One member of a message class.
struct TPropertyInfo {
    std::string name;
    TMemberDiscipline discipline;
    const TTypeInfo* type;
    /// Where the member's value lives in an object of the class.
    std::function<void*(TRemotable&)> field;
    /// Where an optional member keeps its "specified" flag; empty for the others.
    std::function<bool*(TRemotable&)> specified;

    /// False only for an optional member whose flag is clear.
    bool IsStored(const TRemotable& object) const;
    const void* Field(const TRemotable& object) const;
};

/// The description of a message class, which is also the type of a std::unique_ptr to it.
class TClassInfo : public TTypeInfo {
public:
    using Factory = std::unique_ptr<TRemotable> (*)();
    using SlotGet = TRemotable* (*)(const void* slot);
    using SlotSet = void (*)(void* slot, std::unique_ptr<TRemotable> object);

    TClassInfo(std::string name, const TClassInfo* parent, std::vector<TPropertyInfo> properties,
               Factory create, SlotGet get, SlotSet set);

    /// The class it derives from; nullptr for a class derived from TRemotable itself.
    const TClassInfo* Parent() const { return parent_; }
    /// The members this class declares, its ancestors' left out.
    const std::vector<TPropertyInfo>& Properties() const { return properties_; }
    /// True for this class and every class derived from it.
    bool InheritsFrom(const TClassInfo& ancestor) const;
    /// The member named `name` of this class or an ancestor; nullptr when there is none.
    const TPropertyInfo* FindProperty(std::string_view name) const;

    std::unique_ptr<TRemotable> Create() const { return create_(); }
    /// The object held by a std::unique_ptr of this class (nullptr when empty).
    TRemotable* Object(const void* slot) const { return get_(slot); }
    /// Puts `object`, of this class or a descendant, into a std::unique_ptr of this class,
    /// freeing what it held.
    void SetObject(void* slot, std::unique_ptr<TRemotable> object) const;
    bool IsNil(const void* slot) const override { return get_(slot) == nullptr; }
    void SetNil(void* slot) const override { set_(slot, nullptr); }

private:
    const TClassInfo* parent_;
    std::vector<TPropertyInfo> properties_;
    Factory create_;
    SlotGet get_;
    SlotSet set_;
};

struct TMemberAccess {
    template <class T> static T& Value(TOptional<T>& member) { return member.value_; }
    template <class T> static bool& Specified(TOptional<T>& member) { return member.specified_; }
};

/// A member always written (see TMemberDiscipline).
template <class C, class T> TPropertyInfo Required(std::string name, T C::*member) {
    return {std::move(name),
            TMemberDiscipline::Required,
            &TypeOf<T>(),
            [member](TRemotable& object) -> void* { return &(static_cast<C&>(object).*member); },
            {}};
}

/// A member of an RPC structure: a plain field, always written.
template <class C, class T> TPropertyInfo Rpc(std::string name, T C::*member) {
    TPropertyInfo info = Required(std::move(name), member);
    info.discipline = TMemberDiscipline::Rpc;
    return info;
}

/// An optional member, written only when set.
template <class C, class T> TPropertyInfo Optional(std::string name, TOptional<T> C::*member) {
    return {std::move(name), TMemberDiscipline::Optional, &TypeOf<T>(),
            [member](TRemotable& object) -> void* {
                return &TMemberAccess::Value(static_cast<C&>(object).*member);
            },
            [member](TRemotable& object) -> bool* {
                return &TMemberAccess::Specified(static_cast<C&>(object).*member);
            }};
}

/// The description of class C, derived from Base (TRemotable or another message class),
/// declaring `properties` in the order they are written.
template <class C, class Base = TRemotable>
TClassInfo DescribeClass(std::string name, std::vector<TPropertyInfo> properties) {
    static_assert(std::is_base_of_v<Base, C> && std::is_base_of_v<TRemotable, Base>);
    const TClassInfo* parent = nullptr;
    if constexpr (!std::is_same_v<Base, TRemotable>)
        parent = &Base::StaticClassInfo();
    return TClassInfo(
        std::move(name), parent, std::move(properties),
        []() -> std::unique_ptr<TRemotable> { return std::make_unique<C>(); },
        [](const void* slot) -> TRemotable* {
            return static_cast<const std::unique_ptr<C>*>(slot)->get();
        },
        [](void* slot, std::unique_ptr<TRemotable> object) {
            static_cast<std::unique_ptr<C>*>(slot)->reset(static_cast<C*>(object.release()));
        });
}

} // namespace korvu::soap

/// Declares the class description of a message class; put it first in the class body.
#define KORVU_REMOTABLE(Class)                                                                     \
public:                                                                                            \
    static const ::korvu::soap::TClassInfo& StaticClassInfo();                                     \
    const ::korvu::soap::TClassInfo& ClassInfo() const override {                                  \
        return StaticClassInfo();                                                                  \
    }                                                                                              \
                                                                                                   \
private:

/// Defines the description of a class that declares no members of its own.
#define KORVU_DEFINE_REMOTABLE_WITHOUT_MEMBERS(Class, Base)                                        \
    const ::korvu::soap::TClassInfo& Class::StaticClassInfo() {                                    \
        static const auto info = ::korvu::soap::DescribeClass<Class, Base>(#Class, {});            \
        return info;                                                                               \
    }
