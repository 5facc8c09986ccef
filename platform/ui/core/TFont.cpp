/*
 * Holds a font description and turns it into a QFont for drawing. Every setter, and assignment
 * too, returns early when nothing would change, so Changed calls the listener only for a real
 * difference. Size in points and height in pixels exclude each other: setting one clears the
 * other.
 */
#include "platform/ui/core/TFont.h"

#include "platform/ui/core/FontSubstitutes.h"

#include <QFont>

namespace korvu::ui {

TFont::TFont() = default;

// OnChange is left out, so a copy starts without a listener and does not notify the original's
// control.
TFont::TFont(const TFont& other)
    : name_(other.name_), size_(other.size_), pixelHeight_(other.pixelHeight_),
      style_(other.style_), color_(other.color_) {}

TFont& TFont::operator=(const TFont& other) {
    if (this == &other || *this == other)
        return *this;
    name_ = other.name_;
    size_ = other.size_;
    pixelHeight_ = other.pixelHeight_;
    style_ = other.style_;
    color_ = other.color_;
    Changed();
    return *this;
}

void TFont::SetName(const std::string& name) {
    if (name_ == name)
        return;
    name_ = name;
    Changed();
}

void TFont::SetSize(int points) {
    if (size_ == points && pixelHeight_ == 0)
        return;
    size_ = points;
    pixelHeight_ = 0;
    Changed();
}

// From the default 8 points, SetPixelHeight(11) leaves height 11 and size 0; SetSize(8) then
// restores size 8 and height 0.
void TFont::SetPixelHeight(int pixels) {
    if (pixelHeight_ == pixels && size_ == 0)
        return;
    pixelHeight_ = pixels;
    size_ = 0;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ == style)
        return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color_ == color)
        return;
    color_ = color;
    Changed();
}

bool TFont::operator==(const TFont& other) const {
    return name_ == other.name_ && size_ == other.size_ && pixelHeight_ == other.pixelHeight_ &&
           style_ == other.style_ && color_ == other.color_;
}

void TFont::Changed() {
    if (OnChange)
        OnChange();
}

QFont ToQFont(const TFont& font) {
    QFont result(DrawnFamily(font.Name(), font.Style().Contains(fsBold)));
    result.setStyleHint(QFont::SansSerif);
    // Qt accepts only positive sizes, so when neither value is above zero the QFont keeps its
    // default size. Colour is not carried over, as a QFont has none.
    if (font.PixelHeight() > 0)
        result.setPixelSize(font.PixelHeight());
    else if (font.Size() > 0)
        result.setPointSize(font.Size());
    result.setBold(font.Style().Contains(fsBold));
    result.setItalic(font.Style().Contains(fsItalic));
    result.setUnderline(font.Style().Contains(fsUnderline));
    result.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return result;
}

} // namespace korvu::ui
