#pragma once
// Toolbars: a strip that lines its controls up from the left, in the order they were placed;
// tool buttons take the toolbar's button size, other controls keep their own.

#include "platform/ui/controls/TWinControl.h"

class QPainter;
class QRect;

namespace korvu::ui {

/// A strip of buttons.
class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);

    std::string ClassName() const override { return "TToolBar"; }

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int height);
    /// Space before the first control.
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat) { flat_ = flat; }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool show) { showCaptions_ = show; }

    void AlignControls() override;

protected:
    void ChildLayoutChanged(TControl* child) override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    int indent_ = 0;
    bool flat_ = false;
    bool showCaptions_ = false;
    bool arranging_ = false;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

/// A button of a toolbar, or a gap (separator) or line (divider) between buttons.
class TToolButton : public TGraphicControl {
public:
    explicit TToolButton(TComponent* owner);

    std::string ClassName() const override { return "TToolButton"; }

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Down() const { return down_; }
    void SetDown(bool down);

    bool HandleAccelerator(TChar ch) override;

protected:
    void ApplyCaption() override;

private:
    friend class ToolButtonView;
    TToolButtonStyle style_ = tbsButton;
    bool down_ = false;
};

} // namespace korvu::ui
