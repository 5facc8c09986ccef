#pragma once
// Labels: text drawn on the parent, with an accelerator that focuses another control.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/Styles.h"

namespace korvu::ui {

/// A text drawn on its parent; never takes the focus.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);

    std::string ClassName() const override { return "TCustomLabel"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    /// When true (the default) the label takes the size of its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    /// When true the parent shows through; otherwise a colour set on the label is drawn.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    /// When true (the default) "&x" underlines x and makes Alt+x focus FocusControl.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    TWinControl* FocusControl() const { return focusControl_; }
    /// The control the label names: Alt+its accelerator focuses it, and assistive technology
    /// reads the label's caption as the control's name.
    void SetFocusControl(TWinControl* control);

    bool HandleAccelerator(TChar ch) override;

protected:
    void ApplyCaption() override;
    void ApplyFont() override;
    void ApplyColor() override;

private:
    void NameFocusControl();
    void Paint(QPainter& painter, const QRect& area);
    int TextFlags() const;
    void AdjustSize();

    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    ComponentRef<TWinControl> focusControl_;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
    std::string ClassName() const override { return "TLabel"; }
};

/// A text in a window of its own, optionally framed; never takes the focus.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);

    std::string ClassName() const override { return "TStaticText"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle style);
    /// When true (the default) the control takes the size of its text.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool CanFocus() const override { return false; }

protected:
    void ApplyCaption() override;
    void ApplyFont() override;

private:
    void Paint(QPainter& painter, const QRect& area);
    void AdjustSize();

    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle borderStyle_ = sbsNone;
    bool autoSize_ = true;
};

} // namespace korvu::ui
