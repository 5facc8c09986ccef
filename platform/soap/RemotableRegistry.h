#pragma once
// The registry of remotable types: under which namespace and XML name each message class,
// array, enumeration and named text type travels, and the element name of the items of array
// members. The definitions of a service register their types when the library loads, each
// entry tagged with the module that registered it, and take them out again when it unloads.

#include "platform/soap/TRemotable.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace korvu::soap {

struct TRemotableTypeEntry {
    const TTypeInfo* type;
    std::string ns;
    std::string xmlName;
    /// The unit that registered it ("WS_CEP").
    std::string module;
    /// True for a class registered as the element of the same name: a subclass without
    /// members of its own beside the class that carries the schema type's members.
    bool isElement = false;
};

class TRemotableRegistry {
public:
    /// Registers a message class. A type registered again keeps its place and takes the new
    /// values.
    void RegisterXSClass(const TClassInfo& type, std::string ns, std::string xmlName,
                         std::string module);
    /// Registers a member-less subclass as the element named `xmlName`.
    void RegisterXSElement(const TClassInfo& type, std::string ns, std::string xmlName,
                           std::string module);
    /// Registers an array, enumeration or named text type.
    void RegisterXSInfo(const TTypeInfo& type, std::string ns, std::string xmlName,
                        std::string module);
    /// Names the elements of the items of the array member `property` of `type`
    /// ("[ArrayItemName=\"Volume\"]"): the array is written as one element holding its items.
    /// Without a name an array member is written as the member's element repeated per item.
    void RegisterArrayItemName(const TClassInfo& type, std::string property, std::string itemName,
                               std::string module);

    /// The entry of `type`; nullptr when it is not registered.
    const TRemotableTypeEntry* Find(const TTypeInfo& type) const;
    /// The type registered under `ns` and `xmlName` (a class rather than its element class);
    /// nullptr when none is.
    const TRemotableTypeEntry* FindByXmlName(std::string_view ns, std::string_view xmlName) const;
    /// The item element name of the array member `property` of `type` or of the ancestor
    /// declaring it; empty when none was registered.
    std::string ArrayItemName(const TClassInfo& type, std::string_view property) const;

    /// Every entry in the order of registration.
    std::vector<const TRemotableTypeEntry*> Entries() const;
    /// The entries of one module, in the order of registration.
    std::vector<const TRemotableTypeEntry*> ModuleEntries(std::string_view module) const;
    /// The array item names registered by one module, as (class XML name, property, item).
    std::vector<std::tuple<std::string, std::string, std::string>>
    ModuleArrayItemNames(std::string_view module) const;

    /// Takes out and frees every entry and item name `module` registered.
    void UnregisterModule(std::string_view module);

private:
    struct ItemName {
        std::string itemName;
        std::string module;
    };
    void Register(TRemotableTypeEntry entry);

    std::vector<std::unique_ptr<TRemotableTypeEntry>> entries_;
    std::map<std::pair<const TClassInfo*, std::string>, ItemName, std::less<>> itemNames_;
};

} // namespace korvu::soap
