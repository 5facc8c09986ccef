#pragma once
// A reference to a component that becomes null when the component is freed.

#include "platform/ui/core/TComponent.h"

namespace korvu::ui {

/// Untyped part of ComponentRef: registration with the referenced component.
class ComponentRefBase {
public:
    ComponentRefBase(const ComponentRefBase&) = delete;
    ComponentRefBase& operator=(const ComponentRefBase&) = delete;

protected:
    ComponentRefBase() = default;
    ~ComponentRefBase() { Detach(); }
    void Attach(TComponent* target);
    void Detach();
    TComponent* target_ = nullptr;

private:
    friend class TComponent;
};

/// Non-owning pointer to a component; reads as null once the component starts to be freed.
template <class T> class ComponentRef : private ComponentRefBase {
public:
    ComponentRef() = default;
    ComponentRef(T* target) { Attach(target); } // NOLINT: converting on purpose
    ComponentRef(const ComponentRef& other) : ComponentRefBase() { Attach(other.get()); }
    ComponentRef& operator=(const ComponentRef& other) {
        if (this != &other) {
            Detach();
            Attach(other.get());
        }
        return *this;
    }
    ComponentRef& operator=(T* target) {
        Detach();
        Attach(target);
        return *this;
    }

    /// The referenced component, or null.
    T* get() const { return static_cast<T*>(target_); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); } // NOLINT: reads like the raw pointer it stands for
    explicit operator bool() const { return target_ != nullptr; }
};

} // namespace korvu::ui
