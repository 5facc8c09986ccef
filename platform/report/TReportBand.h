#pragma once
// A band of a report: a strip across the page that prints its printables. Page header and
// column header bands open every page, the page footer closes it at the bottom margin, and the
// detail band prints once for every row of the report's data set, growing where a stretching
// text needs more room.

#include "platform/ui/core/Colors.h"
#include "platform/ui/core/TComponent.h"
#include "platform/ui/core/TFont.h"

#include <QPointF>
#include <functional>
#include <vector>

namespace korvu::report {

class TReport;
class TReportBand;
class TReportPrintable;
struct TPrintContext;

enum TReportBandType { rbPageHeader, rbColumnHeader, rbDetail, rbPageFooter };

/// Runs before a band prints; setting PrintBand to false leaves it out this time.
using TReportBandBeforePrintEvent = std::function<void(TReportBand& Sender, bool& PrintBand)>;

/// Space the add-printable operation leaves between printables.
inline constexpr int kPrintableSpacing = 10;

class TReportBand : public ui::TComponent {
public:
    explicit TReportBand(ui::TComponent* owner);
    /// Leaves its report; its printables stay with their owner, in no band.
    ~TReportBand() override;

    std::string ClassName() const override { return "TReportBand"; }

    /// The report it belongs to; null while in none.
    TReport* Report() const { return report_; }
    /// Puts it in `report` (after the report's other bands); null takes it out.
    void SetReport(TReport* report);

    TReportBandType BandType() const { return type_; }
    void SetBandType(TReportBandType type) { type_ = type; }
    /// Height in report pixels (the least a detail band takes).
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    /// The report's band width (0 outside a report).
    int Width() const;
    /// Background colour (clWhite and clNone print no background).
    ui::TColor Color() const { return color_; }
    void SetColor(ui::TColor color) { color_ = color; }
    /// A disabled band does not print.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// A one-pixel line along the band's top edge.
    bool FrameTop() const { return frameTop_; }
    void SetFrameTop(bool frameTop) { frameTop_ = frameTop; }

    /// The font to change: the report's until then (changing it stops following the report).
    ui::TFont& Font();
    /// The font the band's printables follow.
    const ui::TFont& EffectiveFont() const;

    int PrintableCount() const { return static_cast<int>(printables_.size()); }
    TReportPrintable* Printables(int index) const;

    /// Creates a printable of type T owned by the band's owner, places it 10 pixels right of
    /// the right edge of the rightmost printable already on the band (the first at the band's
    /// left edge) and puts it on the band.
    template <class T> T* AddPrintable() {
        T* printable = ui::Create<T>(Owner() != nullptr ? Owner() : this);
        printable->SetLeft(NextPrintableLeft());
        printable->SetBand(this);
        return printable;
    }
    /// Where the add-printable operation puts the next printable.
    int NextPrintableLeft() const;

    TReportBandBeforePrintEvent BeforePrint;

    // --- Printing (called by the report's run) ----------------------------------------------
    /// The height it takes for what it prints now: its height, or more where a stretching
    /// text needs it (the room below that text stays).
    double PrintHeight(const TPrintContext& context) const;
    /// Draws background, frame and printables with its top-left corner at `origin`, `height`
    /// high.
    void Print(TPrintContext& context, QPointF origin, double height) const;

private:
    friend class TReportPrintable;
    friend class TReport;
    void Attach(TReportPrintable* printable);
    void Detach(TReportPrintable* printable);

    TReport* report_ = nullptr;
    TReportBandType type_ = rbDetail;
    int height_ = 40;
    ui::TColor color_ = ui::clWhite;
    bool enabled_ = true;
    bool frameTop_ = false;
    ui::TFont font_;
    bool parentFont_ = true;
    std::vector<TReportPrintable*> printables_;
};

} // namespace korvu::report
