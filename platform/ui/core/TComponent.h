#pragma once
// The component model: named objects owned by other components.
//
// An owner keeps what it owns in creation order and frees it when it is freed itself, last
// created first. A component is created with `new T(owner)` (the owner takes it at once) or
// with Create<T>(owner), which also runs AfterConstruction once the most-derived constructor has
// finished (forms fire OnCreate there). Free a component with Free() rather than `delete`, so
// that BeforeDestruction (forms fire OnDestroy there) runs while the whole object still exists.
// Windowed controls also free the controls they contain before their owner's turn (see
// TWinControl).

#include "platform/ui/core/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvu::ui {

class ComponentRefBase;

/// A named object in an ownership tree; freeing an owner frees what it owns.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    std::string ClassName() const override { return "TComponent"; }

    /// The component's name, unique (ignoring case) among its owner's components.
    const std::string& Name() const { return name_; }
    /// Renames the component; refuses a name already used by a sibling.
    virtual void SetName(const std::string& name);

    /// The component that frees this one; null for a free-standing component.
    TComponent* Owner() const { return owner_; }
    /// Number of components this one owns.
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    /// The owned component at the position, in creation order.
    TComponent* Components(int index) const;
    /// Position of this component in its owner's list; -1 without owner.
    int ComponentIndex() const;
    /// The owned component of that name (ignoring case), or null.
    TComponent* FindComponent(std::string_view name) const;

    /// A free integer for the screens' own use.
    std::intptr_t Tag() const { return tag_; }
    void SetTag(std::intptr_t tag) { tag_ = tag; }

    /// Takes over ownership of the component (removing it from its former owner).
    void InsertComponent(TComponent* component);
    /// Gives up ownership of the component without freeing it.
    void RemoveComponent(TComponent* component);

    /// True once the component has started to be freed.
    bool Destroying() const { return destroying_; }

    /// Runs after the most-derived constructor when created through Create<T>.
    virtual void AfterConstruction() {}
    /// Runs before the destructors when freed through Free() or by the owner.
    virtual void BeforeDestruction();

    /// Frees the component: BeforeDestruction, then the destructors.
    void Free();
    /// Frees every owned component, last created first.
    void DestroyComponents();

protected:
    /// Marks the component as being freed and clears every reference held to it.
    void MarkDestroying();
    /// Lets go of every owned component without freeing it (for an owner that goes when the
    /// resources its components would release are already gone).
    void AbandonComponents();
    /// Sets the name without the uniqueness check (forms make their own names unique).
    void SetNameUnchecked(const std::string& name) { name_ = name; }
    /// True when a sibling other than this one carries the name.
    bool NameTakenBySibling(const std::string& name) const;

private:
    friend class ComponentRefBase;
    void RunBeforeDestruction();

    TComponent* owner_ = nullptr;
    std::string name_;
    std::intptr_t tag_ = 0;
    std::vector<TComponent*> components_;
    std::vector<ComponentRefBase*> references_;
    bool destroying_ = false;
    bool beforeDestructionDone_ = false;
};

/// Creates a component owned by `owner` and runs its AfterConstruction step.
template <class T, class... Args> T* Create(TComponent* owner, Args&&... args) {
    T* component = new T(owner, std::forward<Args>(args)...);
    component->AfterConstruction();
    return component;
}

/// Deleter that frees a component through Free().
struct FreeComponent {
    void operator()(TComponent* component) const {
        if (component != nullptr)
            component->Free();
    }
};

/// Sole ownership of a component that has no owner.
template <class T> using ComponentPtr = std::unique_ptr<T, FreeComponent>;

/// Creates an owner-less component held by a ComponentPtr.
template <class T, class... Args> ComponentPtr<T> MakeComponent(Args&&... args) {
    return ComponentPtr<T>(Create<T>(nullptr, std::forward<Args>(args)...));
}

/// Frees the component and sets the pointer to null.
template <class T> void FreeAndNil(T*& component) {
    T* doomed = component;
    component = nullptr;
    if (doomed != nullptr)
        doomed->Free();
}

} // namespace korvu::ui
