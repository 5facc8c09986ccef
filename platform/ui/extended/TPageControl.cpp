#include "platform/ui/extended/TPageControl.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/forms/TCustomForm.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace korvu::ui {

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    auto* page = new QWidget();
    page->setFocusPolicy(Qt::NoFocus);
    SetWidget(page);
    SetParentColor(true);
}

TPageControl* TTabSheet::PageControl() const {
    return dynamic_cast<TPageControl*>(Parent());
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

void TTabSheet::SetTabVisible(bool visible) {
    tabVisible_ = visible;
    if (TPageControl* pages = PageControl())
        pages->Tabs()->setTabVisible(PageIndex(), visible);
}

int TTabSheet::PageIndex() const {
    TPageControl* pages = PageControl();
    return pages == nullptr ? -1 : pages->Tabs()->indexOf(Widget());
}

bool TTabSheet::VisibleInParent() const {
    TPageControl* pages = PageControl();
    return Visible() && tabVisible_ && pages != nullptr && pages->ActivePage() == this;
}

bool TTabSheet::HandleAccelerator(TChar ch) {
    TPageControl* pages = PageControl();
    if (pages == nullptr || !tabVisible_ || !IsAccel(ch, Caption()))
        return false;
    pages->SetActivePage(this);
    return true;
}

void TTabSheet::ApplyCaption() {
    if (TPageControl* pages = PageControl())
        pages->Tabs()->setTabText(PageIndex(), QString::fromStdString(Caption()));
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    auto* tabs = new QTabWidget();
    tabs->setFocusPolicy(Qt::StrongFocus);
    SetWidget(tabs);
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] {
        if (changing_)
            return;
        Dispatch([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

TPageControl::~TPageControl() {
    // The pages are freed by the base class, when this part of the object is gone already.
    if (QTabWidget* tabs = Tabs())
        QObject::disconnect(tabs, &QTabWidget::currentChanged, tabs, nullptr);
}

QTabWidget* TPageControl::Tabs() const {
    return static_cast<QTabWidget*>(Widget());
}

void TPageControl::PlaceChild(TControl* child) {
    auto* sheet = dynamic_cast<TTabSheet*>(child);
    if (sheet == nullptr) {
        TWinControl::PlaceChild(child);
        return;
    }
    changing_ = true;
    const int index = Tabs()->addTab(sheet->Widget(), QString::fromStdString(sheet->Caption()));
    Tabs()->setTabVisible(index, sheet->TabVisible());
    changing_ = false;
}

int TPageControl::PageCount() const {
    return Tabs()->count();
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EInvalidOperation("Page index out of bounds (" + std::to_string(index) + ")");
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* sheet = dynamic_cast<TTabSheet*>(Controls(i));
            sheet != nullptr && sheet->Widget() == Tabs()->widget(index))
            return sheet;
    return nullptr;
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = Tabs()->currentIndex();
    return index < 0 ? nullptr : Pages(index);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == nullptr || page->PageControl() != this || page == ActivePage())
        return;
    if (TTabSheet* old = ActivePage())
        if (TCustomForm* form = GetParentForm(this))
            form->DefocusControl(old);
    changing_ = true;
    Tabs()->setCurrentWidget(page->Widget());
    changing_ = false;
}

int TPageControl::ActivePageIndex() const {
    return Tabs()->currentIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    if (index >= 0 && index < PageCount())
        SetActivePage(Pages(index));
}

} // namespace korvu::ui
