#pragma once
// Event types of the toolkit and Bind, which turns a handler method into an event value.
//
// Events are plain std::function members (OnClick, OnExit ...): a handler can be read, cleared
// and put back. Bind(this, &TF_X::B_SairClick) calls the method through the object, so a
// descendant that overrides a virtual handler is reached through the base's binding.

#include "platform/ui/core/Keys.h"
#include "platform/ui/core/TObject.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace korvu::ui {

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, TChar& Key)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

/// Binds a handler method of `self` (or of one of its bases) as an event value.
template <class Self, class Class, class... Args>
auto Bind(Self* self, void (Class::*method)(Args...)) {
    static_assert(std::is_base_of_v<Class, Self>, "the handler must belong to the object");
    return [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); };
}

} // namespace korvu::ui
