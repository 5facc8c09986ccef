#pragma once
// Speed buttons: flat toolbar buttons that never take the focus, so clicking one leaves the
// focus (and the text being typed) where it was.

#include "platform/ui/controls/TControl.h"
#include "platform/ui/extended/TPicture.h"

class QToolButton;

namespace korvu::ui {

/// Where a button's glyph sits relative to its caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

/// A button with a caption (its "&" letter as accelerator), a hint and room for a glyph.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);

    std::string ClassName() const override { return "TSpeedButton"; }

    /// The picture shown with the caption.
    TPicture& Glyph() { return glyph_; }
    const TPicture& Glyph() const { return glyph_; }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    /// A flat button shows its edge only under the mouse.
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    /// Buttons with the same group index (above 0) in one parent act as a group: one is down.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Down() const { return down_; }
    void SetDown(bool down);
    /// In a group, lets the down button be clicked up again.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

    void Click() override;
    bool HandleAccelerator(TChar ch) override;

protected:
    void ApplyCaption() override;

private:
    QToolButton* Button() const;
    void ApplyGlyph();

    TPicture glyph_;
    TButtonLayout layout_ = blGlyphLeft;
    bool flat_ = false;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
};

} // namespace korvu::ui
