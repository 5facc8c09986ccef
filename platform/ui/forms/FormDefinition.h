#pragma once
// Helpers for form definitions (the `.form.cpp` file beside each screen unit), which build the
// components a screen declares, in declaration order:
//
//   Panel_ToolBar = NewControl<TPanel>(this, "Panel_ToolBar", this);
//   Panel_ToolBar->SetAlign(alTop);
//   PopupMenu3 = NewComponent<TPopupMenu>(this, "PopupMenu3");
//   Sair1 = NewMenuItem(this, "Sair1", PopupMenu3->Items(), "&Sair", VK_ESCAPE);
//   Sair1->OnClick = Bind(this, &TF_Single_Form5::Sair1Click);

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/menus/TPopupMenu.h"

#include <string>

namespace korvu::ui {

/// Creates a component owned by `owner` and gives it its name.
template <class T> T* NewComponent(TComponent* owner, const std::string& name) {
    T* component = Create<T>(owner);
    component->SetName(name);
    return component;
}

/// Creates a control owned by `owner`, names it and places it in `parent`.
template <class T> T* NewControl(TComponent* owner, const std::string& name, TWinControl* parent) {
    T* control = NewComponent<T>(owner, name);
    control->SetParent(parent);
    return control;
}

/// Creates a menu item owned by `owner`, appended to `parent`, with caption and shortcut.
inline TMenuItem* NewMenuItem(TComponent* owner, const std::string& name, TMenuItem* parent,
                              const std::string& caption, TShortCut shortCut = 0) {
    TMenuItem* item = NewComponent<TMenuItem>(owner, name);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    parent->Add(item);
    return item;
}

} // namespace korvu::ui
