#pragma once
// What every printable of a report has, whatever it prints: its place in a band (left, top,
// width, height in report pixels), alignment, the band-alignment switch, automatic sizing, a
// background colour unless transparent, a font (the band's until changed) and a switch that
// leaves it out of the printing.

#include "platform/ui/controls/TControl.h"
#include "platform/ui/core/Colors.h"
#include "platform/ui/core/TComponent.h"
#include "platform/ui/core/TFont.h"

#include <QFont>
#include <QPointF>
#include <QRectF>

namespace korvu::report {

class TReportBand;
struct TPrintContext;

/// Converts a font of the report model into the font drawn in report pixels (points at 96
/// pixels per inch: 10 points are 13 pixels high).
QFont ReportQFont(const ui::TFont& font);

class TReportPrintable : public ui::TComponent {
public:
    explicit TReportPrintable(ui::TComponent* owner);
    /// Leaves its band.
    ~TReportPrintable() override;

    std::string ClassName() const override { return "TReportPrintable"; }

    /// The band it prints in; null while it is in none.
    TReportBand* Band() const { return band_; }
    /// Moves it into `band` (after the band's other printables); null takes it out.
    void SetBand(TReportBand* band);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Left plus width.
    int Right() const { return left_ + width_; }
    void SetLeft(int left) { left_ = left; }
    void SetTop(int top) { top_ = top; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    void SetBounds(int left, int top, int width, int height);

    /// Alignment of the content within the printable.
    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment alignment) { alignment_ = alignment; }
    /// When true the printable sits at the band's left edge, right edge or centre, as its
    /// alignment says, wherever its left lies.
    bool AlignToBand() const { return alignToBand_; }
    void SetAlignToBand(bool align) { alignToBand_ = align; }
    /// When true the width follows the content at print time (the left edge stays for a left
    /// alignment, the right edge for a right one, the centre for a centred one).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    /// When false the printable's area is first filled with its colour.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    ui::TColor Color() const { return color_; }
    void SetColor(ui::TColor color) { color_ = color; }
    /// A disabled printable is not printed.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    /// The font to change: the band's font until then (changing it stops following the band).
    ui::TFont& Font();
    /// The font it prints with.
    const ui::TFont& EffectiveFont() const;
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont) { parentFont_ = parentFont; }

    // --- Printing (called by the report's run) ----------------------------------------------
    /// Once before a run: takes what stays the same for the whole run (fonts, fields).
    virtual void BeginPrint() {}
    /// The height it needs below the band's top for what it prints now (its bottom; a
    /// stretching text goes further).
    virtual double PrintBottom(const TPrintContext& context) const;
    /// Draws itself in the band whose top-left corner on the page is `origin`.
    virtual void Print(TPrintContext& context, QPointF origin) = 0;

protected:
    /// Its area in the band for content `contentWidth` wide (used when AutoSize is on) and
    /// `height` high, AlignToBand applied.
    QRectF PlacedRect(const TPrintContext& context, double contentWidth, double height) const;
    /// Fills the area with the colour unless transparent.
    void FillBackground(TPrintContext& context, const QRectF& area) const;

private:
    friend class TReportBand;
    TReportBand* band_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 65;
    int height_ = 17;
    ui::TAlignment alignment_ = ui::taLeftJustify;
    bool alignToBand_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
    ui::TColor color_ = ui::clWhite;
    bool enabled_ = true;
    ui::TFont font_;
    bool parentFont_ = true;
};

} // namespace korvu::report
