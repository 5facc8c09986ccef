#pragma once
// What assistive technology (a screen reader) is told of the controls our own code paints:
// the data grids as tables (rows, cells, column titles, the current row and cell), labels as
// static text named by their caption, panels as panes, bevels as separators, shapes and
// images as graphics, toolbars as toolbars. Qt's own widgets (edits, buttons, lists) answer
// for themselves.

#include <QString>

class QWidget;

namespace korvu::ui {

class TControl;

/// Makes Qt ask us for the interfaces of our painted widgets. Called once the application's
/// GUI exists (TApplication::Initialize); safe to call again.
void InstallAccessibleInterfaces();

/// A control's caption as it is read: accelerator marks taken out ("&Sair" reads "Sair", "&&"
/// a single "&").
QString CaptionText(const TControl& control);

/// Tells assistive technology that what `widget` shows as its name changed (a caption).
void AccessibleNameChanged(QWidget* widget);

} // namespace korvu::ui
