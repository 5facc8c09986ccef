#pragma once
// Page controls: tabbed pages (tab sheets), one shown at a time. Controls on a page that is not
// shown cannot take the focus.

#include "platform/ui/controls/TWinControl.h"

class QTabWidget;

namespace korvu::ui {

class TPageControl;

/// One page of a page control; place it with SetPageControl (or SetParent).
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);

    std::string ClassName() const override { return "TTabSheet"; }

    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);
    /// Whether the page's tab is offered.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    /// Position among the pages; -1 outside a page control.
    int PageIndex() const;

    bool VisibleInParent() const override;
    bool HandleAccelerator(TChar ch) override;

protected:
    void ApplyCaption() override;
    void ApplyVisibility() override {}
    void ApplyGeometry() override {}

private:
    bool tabVisible_ = true;
};

/// Tabbed pages.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    /// Its pages go with it; taking their tabs away fires no OnChange.
    ~TPageControl() override;

    std::string ClassName() const override { return "TPageControl"; }

    int PageCount() const;
    TTabSheet* Pages(int index) const;
    /// The page shown; null without pages.
    TTabSheet* ActivePage() const;
    /// Shows the page (the focus leaves the page hidden if it was there; OnChange does not
    /// fire, as for every change a program makes).
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    /// Fired after the user chose another page.
    TNotifyEvent OnChange;

protected:
    void PlaceChild(TControl* child) override;

private:
    friend class TTabSheet;
    QTabWidget* Tabs() const;
    bool changing_ = false;
};

} // namespace korvu::ui
