/*
 * Keeps the ownership tree and the weak references into it. Each owner lists its components and
 * each component points back to its owner, so inserting and removing change both sides together.
 * Freeing runs BeforeDestruction first, then the destructor, which clears references, frees what
 * is owned and finally leaves the owner's list.
 */
#include "platform/ui/core/TComponent.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LeftToTheProcess.h"
#include "platform/core/Strings.h"
#include "platform/ui/core/ComponentRef.h"

#include <algorithm>

namespace korvu::ui {

void ComponentRefBase::Attach(TComponent* target) {
    // A target already being freed is treated like null, so no reference can register after
    // MarkDestroying has cleared the list. Callers detach first, since an earlier target would
    // keep its entry for this reference.
    if (target == nullptr || target->destroying_)
        return;
    target_ = target;
    target->references_.push_back(this);
}

void ComponentRefBase::Detach() {
    if (target_ == nullptr)
        return;
    auto& refs = target_->references_;
    refs.erase(std::remove(refs.begin(), refs.end(), this), refs.end());
    target_ = nullptr;
}

TComponent::TComponent(TComponent* owner) {
    if (owner != nullptr)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Repeated here because a plain `delete` skips BeforeDestruction; after Free() the reference
    // list is normally empty already.
    MarkDestroying();
    DestroyComponents();
    if (owner_ != nullptr)
        owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    if (name == name_)
        return;
    if (!name.empty() && NameTakenBySibling(name))
        throw EInvalidOperation("A component named " + name + " already exists");
    name_ = name;
}

bool TComponent::NameTakenBySibling(const std::string& name) const {
    if (owner_ == nullptr)
        return false;
    TComponent* other = owner_->FindComponent(name);
    // Finding itself is no clash, so "Edit1" can be renamed to "EDIT1" although the search ignores
    // case.
    return other != nullptr && other != this;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (owner_ == nullptr)
        return -1;
    const auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_)
        if (SameText(component->name_, name))
            return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    // Inserting again under the same owner changes nothing, so the component keeps its place in
    // the creation order.
    if (component == nullptr || component->owner_ == this)
        return;
    if (component->owner_ != nullptr)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end())
        return;
    components_.erase(it);
    component->owner_ = nullptr;
}

void TComponent::BeforeDestruction() {
    MarkDestroying();
}

void TComponent::RunBeforeDestruction() {
    if (beforeDestructionDone_)
        return;
    // Set before the call, so a nested request returns at once instead of running the hook twice.
    beforeDestructionDone_ = true;
    BeforeDestruction();
}

void TComponent::Free() {
    RunBeforeDestruction();
    delete this;
}

void TComponent::DestroyComponents() {
    // Freeing one component may free others (a menu item its sub-items, a panel its
    // controls), so the list is read again after every step.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        last->RunBeforeDestruction();
        if (last->owner_ != this)
            continue; // handed to another owner while it prepared to go
        // Unlinked before the delete, so the destructor finds no owner and the loop is sure to
        // shrink the list.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::AbandonComponents() {
    for (TComponent* component : components_) {
        component->owner_ = nullptr;
        LeaveToTheProcess(component);
    }
    components_.clear();
}

void TComponent::MarkDestroying() {
    destroying_ = true;
    auto refs = std::move(references_);
    references_.clear();
    // A reference cleared here returns early from its own Detach later, and so never touches the
    // freed component.
    for (ComponentRefBase* ref : refs)
        ref->target_ = nullptr;
}

} // namespace korvu::ui
