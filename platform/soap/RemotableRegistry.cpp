/*
 * Keeps two tables that are filled by registration and read while messages are written and parsed:
 * type entries in registration order, and a map from class and property to an item element name.
 * Types are told apart by the address of their descriptor, so a descriptor must outlive its
 * registration. Writing goes from type to XML name with Find, reading from XML name to type with
 * FindByXmlName, and both ask ArrayItemName how an array member is laid out.
 */
#include "platform/soap/RemotableRegistry.h"

#include <algorithm>

namespace korvu::soap {

// Overwriting in place keeps the entry's address, so pointers from Find stay valid but show the
// new values, the new module tag included.
void TRemotableRegistry::Register(TRemotableTypeEntry entry) {
    for (auto& existing : entries_)
        if (existing->type == entry.type) {
            *existing = std::move(entry);
            return;
        }
    entries_.push_back(std::make_unique<TRemotableTypeEntry>(std::move(entry)));
}

void TRemotableRegistry::RegisterXSClass(const TClassInfo& type, std::string ns,
                                         std::string xmlName, std::string module) {
    Register({&type, std::move(ns), std::move(xmlName), std::move(module), false});
}

void TRemotableRegistry::RegisterXSElement(const TClassInfo& type, std::string ns,
                                           std::string xmlName, std::string module) {
    Register({&type, std::move(ns), std::move(xmlName), std::move(module), true});
}

void TRemotableRegistry::RegisterXSInfo(const TTypeInfo& type, std::string ns, std::string xmlName,
                                        std::string module) {
    Register({&type, std::move(ns), std::move(xmlName), std::move(module), false});
}

void TRemotableRegistry::RegisterArrayItemName(const TClassInfo& type, std::string property,
                                               std::string itemName, std::string module) {
    // The last registration for a class and property wins, and its module tag replaces the earlier
    // one.
    itemNames_[{&type, std::move(property)}] = {std::move(itemName), std::move(module)};
}

const TRemotableTypeEntry* TRemotableRegistry::Find(const TTypeInfo& type) const {
    for (const auto& entry : entries_)
        if (entry->type == &type)
            return entry.get();
    return nullptr;
}

const TRemotableTypeEntry* TRemotableRegistry::FindByXmlName(std::string_view ns,
                                                             std::string_view xmlName) const {
    const TRemotableTypeEntry* element = nullptr;
    for (const auto& entry : entries_)
        if (entry->ns == ns && entry->xmlName == xmlName) {
            // A class entry ends the search at once; an element entry is only remembered, the
            // first one winning, in case no class shares the name.
            if (!entry->isElement)
                return entry.get();
            element = element ? element : entry.get();
        }
    return element;
}

std::string TRemotableRegistry::ArrayItemName(const TClassInfo& type,
                                              std::string_view property) const {
    // The search starts at the class itself, so the nearest registration up the chain of ancestors
    // wins.
    for (const TClassInfo* info = &type; info; info = info->Parent())
        if (const auto found = itemNames_.find(std::make_pair(info, std::string(property)));
            found != itemNames_.end())
            return found->second.itemName;
    return {};
}

std::vector<const TRemotableTypeEntry*> TRemotableRegistry::Entries() const {
    std::vector<const TRemotableTypeEntry*> result;
    for (const auto& entry : entries_)
        result.push_back(entry.get());
    return result;
}

std::vector<const TRemotableTypeEntry*>
TRemotableRegistry::ModuleEntries(std::string_view module) const {
    std::vector<const TRemotableTypeEntry*> result;
    for (const auto& entry : entries_)
        if (entry->module == module)
            result.push_back(entry.get());
    return result;
}

std::vector<std::tuple<std::string, std::string, std::string>>
TRemotableRegistry::ModuleArrayItemNames(std::string_view module) const {
    std::vector<std::tuple<std::string, std::string, std::string>> result;
    // The map is sorted by descriptor address, so the result does not follow the order of
    // registration.
    for (const auto& [key, value] : itemNames_)
        if (value.module == module) {
            // A class without an entry of its own is listed under its descriptor's name.
            const TRemotableTypeEntry* entry = Find(*key.first);
            result.emplace_back(entry ? entry->xmlName : key.first->Name(), key.second,
                                value.itemName);
        }
    return result;
}

void TRemotableRegistry::UnregisterModule(std::string_view module) {
    std::erase_if(entries_, [&](const auto& entry) { return entry->module == module; });
    std::erase_if(itemNames_, [&](const auto& item) { return item.second.module == module; });
}

} // namespace korvu::soap
