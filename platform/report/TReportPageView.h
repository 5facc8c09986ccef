#pragma once
// The page area of the preview window: one page on a grey desk, scrolled when it is larger than
// the view, at a zoom (1 = the page at 96 pixels per inch) or fitted whole into the view.

#include "platform/ui/controls/TWinControl.h"

#include <QImage>
#include <QSizeF>
#include <functional>

class QPainter;

namespace korvu::report {

class PageScrollArea;

class TReportPageView : public ui::TWinControl {
public:
    explicit TReportPageView(ui::TComponent* owner);

    std::string ClassName() const override { return "TReportPageView"; }

    /// Draws the page with a painter in report pixels.
    using PageDrawer = std::function<void(QPainter& painter)>;
    /// Shows a page `size` report pixels large that `drawer` draws (drawn again only when the
    /// page or the zoom change).
    void SetPage(QSizeF size, PageDrawer drawer);
    /// Shows the desk without a page.
    void ClearPage();
    bool HasPage() const { return static_cast<bool>(drawer_); }

    /// The zoom in use.
    double Zoom() const { return zoom_; }
    /// True while the page is fitted into the view (the zoom follows the view's size).
    bool FitPage() const { return fit_; }
    /// A fixed zoom (kept between 0.1 and 8).
    void SetZoom(double zoom);
    /// Fits the whole page into the view.
    void SetFitPage();

    /// The page as shown now (empty without a page); raises what drawing it raised (the view
    /// itself then shows the desk alone and reports the failure from the event loop).
    QImage PageImage();

    /// The zoom changed.
    std::function<void()> OnZoomChanged;

    /// The view was resized (the fitted zoom follows).
    void ViewResized();

private:
    void Relayout();
    void PaintDesk(QPainter& painter, const QRect& area);

    PageScrollArea* area_ = nullptr;
    QWidget* desk_ = nullptr;
    QSizeF pageSize_;
    PageDrawer drawer_;
    double zoom_ = 1;
    double shownZoom_ = 1;
    bool fit_ = true;
    QImage image_;
    double imageZoom_ = 0;
};

} // namespace korvu::report
