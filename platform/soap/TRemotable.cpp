/*
 * Answers run-time questions about message classes: whether a member is to be written, where its
 * value lives, and which class descends from which. Both class searches start at the class itself
 * and climb the parent_ chain until it ends in null.
 */
#include "platform/soap/TRemotable.h"

#include "platform/core/Exceptions.h"

namespace korvu::soap {

bool TPropertyInfo::IsStored(const TRemotable& object) const {
    return !specified || *specified(const_cast<TRemotable&>(object));
}

const void* TPropertyInfo::Field(const TRemotable& object) const {
    // The writer only reads through this pointer; the accessor serves reading and writing.
    return field(const_cast<TRemotable&>(object));
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent,
                       std::vector<TPropertyInfo> properties, Factory create, SlotGet get,
                       SlotSet set)
    : TTypeInfo(TTypeKind::Class, std::move(name)), parent_(parent),
      properties_(std::move(properties)), create_(create), get_(get), set_(set) {}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    // Descriptions are compared by address, not by name, so each class must keep the single static
    // description that StaticClassInfo returns.
    for (const TClassInfo* info = this; info; info = info->parent_)
        if (info == &ancestor)
            return true;
    return false;
}

// The nearest class is searched first, so a member declared again under the same name hides the
// ancestor's.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* info = this; info; info = info->parent_)
        for (const auto& property : info->properties_)
            if (property.name == name)
                return &property;
    return nullptr;
}

void TClassInfo::SetObject(void* slot, std::unique_ptr<TRemotable> object) const {
    // The setter behind set_ casts down to the slot's class unchecked, so this test must come
    // first. A null object passes it and empties the slot.
    if (object && !object->ClassInfo().InheritsFrom(*this))
        throw EInvalidOperation("An object of class " + object->ClassInfo().Name() +
                                " cannot be held as a " + Name());
    set_(slot, std::move(object));
}

} // namespace korvu::soap
