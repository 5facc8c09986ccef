#pragma once
// What the base forms are built from: their common look, the white toolbar strip they open
// with, and the flat buttons and dividers the screens put on their toolbars.

#include "platform/ui/Components.h"

#include <string>

namespace korvu {

/// The look every base form starts from: centred on the screen, a caption that asks for a
/// title, the button-face colour, 8-point MS Sans Serif.
void SetBaseFormLook(ui::TForm& form);

/// The parts of a toolbar strip, in the order they are created.
struct ToolbarStrip {
    ui::TPanel* panel = nullptr;
    ui::TPanel* topMargin = nullptr;
    ui::TToolBar* toolBar = nullptr;
};

/// Creates the strip across the top of `form`: a white 37-pixel panel (Panel_ToolBar) holding
/// a 5-pixel white margin (Panel_TopToolBar) above a flat white toolbar (ToolBar1) of
/// `toolBarHeight` with 26-pixel buttons of `buttonWidth` that show their captions and hints.
/// `width` is the form's client width the strip starts at.
ToolbarStrip NewToolbarStrip(ui::TForm* form, int width, int toolBarHeight, int buttonWidth);

/// The 3-pixel line (Bevel_Panel) along the bottom of the strip's panel, under the toolbar.
ui::TBevel* NewToolbarBevel(ui::TComponent* owner, ui::TPanel* panel);

/// A flat button `width` x 26 with a bold navy caption, as the screens put on their toolbars.
ui::TSpeedButton* NewFlatButton(ui::TComponent* owner, const std::string& name,
                                ui::TWinControl* parent, const std::string& caption, int width);

/// A toolbar button of the list and record screens: flat, 67 x 26, with its hint.
ui::TSpeedButton* NewToolbarButton(ui::TComponent* owner, const std::string& name,
                                   ui::TToolBar* toolBar, const std::string& caption,
                                   const std::string& hint);

/// An 8-pixel divider between groups of toolbar buttons.
ui::TToolButton* NewToolbarDivider(ui::TComponent* owner, const std::string& name,
                                   ui::TToolBar* toolBar);

} // namespace korvu
