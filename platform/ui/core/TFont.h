#pragma once
// A font as the screens describe it: name, size in points (or height in pixels), styles and
// colour. The name is kept as the screen gives it; a Windows font ("MS Sans Serif") is drawn
// with its installed substitute (FontSubstitutes.h).

#include "platform/ui/core/Colors.h"
#include "platform/ui/core/TSet.h"

#include <functional>
#include <string>

class QFont;

namespace korvu::ui {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

/// Font of a control; a change notifies its control through OnChange.
class TFont {
public:
    TFont();
    TFont(const TFont& other);
    /// Copies the description (not the change listener) and notifies the listener.
    TFont& operator=(const TFont& other);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    /// Size in points; 0 when the font was given by its pixel height.
    int Size() const { return size_; }
    void SetSize(int points);
    /// Height of the characters in pixels; 0 when the font was given in points.
    int PixelHeight() const { return pixelHeight_; }
    void SetPixelHeight(int pixels);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    /// Same description (listeners are not compared).
    bool operator==(const TFont& other) const;

    /// Called after every change.
    std::function<void()> OnChange;

private:
    void Changed();
    std::string name_ = "MS Sans Serif";
    int size_ = 8;
    int pixelHeight_ = 0;
    TFontStyles style_;
    TColor color_ = clWindowText;
};

/// The font as Qt draws it.
QFont ToQFont(const TFont& font);

} // namespace korvu::ui
