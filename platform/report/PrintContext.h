#pragma once
// What the printables of a report are told while a page is laid out or drawn.

#include "platform/core/DateTime.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace korvu::report {

struct TPrintContext {
    /// Where to draw, in report pixels; null while a page is only being laid out.
    QPainter* Painter = nullptr;
    /// The page being laid out or drawn, from 1.
    int PageNumber = 1;
    /// When the report was started (the same on every page).
    TDateTime Emitted = 0;
    /// Width of the bands on this page.
    int BandWidth = 0;

    /// Sets the painter's font and text colour unless they are set already.
    void UseFont(const QFont& font, const QColor& color);

private:
    const QFont* font_ = nullptr;
    QColor color_;
    bool colorSet_ = false;
};

} // namespace korvu::report
