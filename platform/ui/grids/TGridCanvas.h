#pragma once
// What a grid's cell-drawing event draws with: the font (its colour is the text colour) and
// the brush (the cell's background). The grid prepares both for each cell (highlighted or
// not) before the event; the event changes them and asks for the standard drawing, which
// paints the cell with them. Only valid while the grid draws.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/TFont.h"
#include "platform/ui/grids/GridTextCache.h"

#include <QFont>
#include <QPen>

#include <utility>
#include <vector>

class QPainter;

namespace korvu::ui {

/// The state of a cell being drawn.
enum TGridDrawStateItem {
    gdSelected, ///< in the current row (whole-row selection) or a selected row, or the current cell
    gdFocused,  ///< the current cell of a grid that has the focus
    gdFixed     ///< a title or indicator cell
};
using TGridDrawState = TSet<TGridDrawStateItem>;

class TGridCanvas {
public:
    TGridCanvas();
    TGridCanvas(const TGridCanvas&) = delete;
    TGridCanvas& operator=(const TGridCanvas&) = delete;

    /// The font text is drawn with; Font().SetColor chooses the text colour.
    TFont& Font() { return font_; }
    /// The colour cells are filled with.
    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color) { brushColor_ = color; }

    /// Fills a rectangle with the brush.
    void FillRect(const TRect& rect);
    /// Writes text at a point with the font (top-left corner of the text).
    void TextOut(int x, int y, const std::string& text);
    /// Writes text inside a rectangle, clipped, aligned and centred vertically.
    void TextRect(const TRect& rect, const std::string& text, TAlignment alignment);

    /// The painter, while the grid draws (for the grid's own drawing).
    QPainter* Painter() const { return painter_; }
    /// Starts drawing a cell: the painter, the grid's font with `textColor`, `brushColor`.
    void Begin(QPainter* painter, const TFont& baseFont, TColor textColor, TColor brushColor);
    /// The font as Qt draws it (rebuilt only when its name, size or style changed).
    const QFont& QtFont();
    /// The texts laid out for drawing, kept between repaints (the grid's titles and footer
    /// use them too).
    GridTextCache& Texts() { return texts_; }

private:
    void UsePenAndFont();

    TFont font_;
    TColor brushColor_ = clWindow;
    QPainter* painter_ = nullptr;
    QFont qtFont_;
    std::string qtFontName_;
    int qtFontSize_ = -1;
    int qtFontPixels_ = -1;
    TFontStyles qtFontStyle_;
    GridTextCache texts_;
    std::vector<std::pair<TColor, QPen>> pens_;
};

} // namespace korvu::ui
