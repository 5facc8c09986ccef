#pragma once
// Objects of classes outside the component model (a query, a data source, an update object)
// owned by a form like its controls: named, and freed with the form in creation order.
//
//   Q_Anexos = NewOwnedObject<db::TQuery>(this, "Q_Anexos");

#include "platform/ui/core/TComponent.h"

#include <string>
#include <utility>

namespace korvu::ui {

/// A component holding one object of class T for its owner.
template <class T> class TOwnedObject : public TComponent {
public:
    template <class... Args>
    explicit TOwnedObject(TComponent* owner, Args&&... args)
        : TComponent(owner), object_(std::forward<Args>(args)...) {}

    std::string ClassName() const override { return "TOwnedObject"; }

    /// The held object.
    T& Object() { return object_; }
    const T& Object() const { return object_; }

private:
    T object_;
};

/// Creates an object owned by `owner` under `name` and returns it; it lives until the owner
/// frees it (or until its holder, found by name, is freed).
template <class T, class... Args>
T* NewOwnedObject(TComponent* owner, const std::string& name, Args&&... args) {
    auto* holder = Create<TOwnedObject<T>>(owner, std::forward<Args>(args)...);
    holder->SetName(name);
    return &holder->Object();
}

} // namespace korvu::ui
