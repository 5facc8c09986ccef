#include "platform/report/TReportPageView.h"

#include "platform/ui/application/TApplication.h"
#include "platform/ui/controls/PaintedView.h"

#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace korvu::report {

namespace {

// Grey border around the page on the desk, in screen pixels.
constexpr int kDeskMargin = 12;
constexpr double kMinimumZoom = 0.1;
constexpr double kMaximumZoom = 8;

} // namespace

/// The scroll area that tells its control when it is resized.
class PageScrollArea : public QScrollArea {
public:
    explicit PageScrollArea(TReportPageView& view) : view_(view) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        view_.ViewResized();
    }

private:
    TReportPageView& view_;
};

TReportPageView::TReportPageView(ui::TComponent* owner) : ui::TWinControl(owner) {
    area_ = new PageScrollArea(*this);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setAlignment(Qt::AlignCenter);
    area_->setBackgroundRole(QPalette::Dark);
    area_->setFocusPolicy(Qt::StrongFocus);
    desk_ = new ui::PaintedView([this](QPainter& p, const QRect& r) { PaintDesk(p, r); });
    desk_->setFocusPolicy(Qt::NoFocus);
    area_->setWidget(desk_);
    SetWidget(area_);
    SetTabStop(true);
    SetBounds(0, 0, 400, 300);
}

void TReportPageView::SetPage(QSizeF size, PageDrawer drawer) {
    pageSize_ = size;
    drawer_ = std::move(drawer);
    image_ = QImage();
    Relayout();
}

void TReportPageView::ClearPage() {
    SetPage(QSizeF(), nullptr);
}

void TReportPageView::SetZoom(double zoom) {
    fit_ = false;
    zoom_ = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    Relayout();
}

void TReportPageView::SetFitPage() {
    fit_ = true;
    Relayout();
}

void TReportPageView::ViewResized() {
    if (fit_)
        Relayout();
}

void TReportPageView::Relayout() {
    if (fit_ && !pageSize_.isEmpty()) {
        const QSize room = area_->maximumViewportSize() - QSize(2 * kDeskMargin, 2 * kDeskMargin);
        zoom_ = std::clamp(
            std::min(room.width() / pageSize_.width(), room.height() / pageSize_.height()),
            kMinimumZoom, kMaximumZoom);
    }
    const QSize page(static_cast<int>(std::ceil(pageSize_.width() * zoom_)),
                     static_cast<int>(std::ceil(pageSize_.height() * zoom_)));
    desk_->resize(page + QSize(2 * kDeskMargin, 2 * kDeskMargin));
    // Without a page there is no desk either: the view stays one even colour.
    desk_->setVisible(!pageSize_.isEmpty());
    desk_->update();
    if (zoom_ != shownZoom_) {
        shownZoom_ = zoom_;
        if (OnZoomChanged)
            OnZoomChanged();
    }
}

QImage TReportPageView::PageImage() {
    if (!drawer_ || (!image_.isNull() && imageZoom_ == zoom_))
        return image_;
    const QSize size(static_cast<int>(std::ceil(pageSize_.width() * zoom_)),
                     static_cast<int>(std::ceil(pageSize_.height() * zoom_)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_, zoom_);
    drawer_(painter);
    painter.end();
    image_ = image;
    imageZoom_ = zoom_;
    return image_;
}

void TReportPageView::PaintDesk(QPainter& painter, const QRect& area) {
    painter.fillRect(area, QColor(128, 128, 128));
    if (!drawer_)
        return;
    QImage page;
    try {
        page = PageImage();
    } catch (...) {
        // Not from inside a paint event: the failure is reported once control is back in the
        // event loop, and the page stays blank meanwhile.
        drawer_ = nullptr;
        QTimer::singleShot(0, [error = std::current_exception()] {
            ui::Application().HandleException(nullptr, error);
        });
        return;
    }
    const QPoint corner(kDeskMargin, kDeskMargin);
    painter.fillRect(QRect(corner + QPoint(4, 4), page.size()), QColor(64, 64, 64));
    painter.drawImage(corner, page);
}

} // namespace korvu::report
