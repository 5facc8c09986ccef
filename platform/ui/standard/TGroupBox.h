#pragma once
// Group boxes and radio groups: framed containers with a caption.

#include "platform/ui/controls/TWinControl.h"
#include "platform/ui/core/TStrings.h"

#include <memory>
#include <vector>

class QGroupBox;
class QRadioButton;

namespace korvu::ui {

/// A framed container with a caption.
class TCustomGroupBox : public TWinControl {
public:
    explicit TCustomGroupBox(TComponent* owner);

    std::string ClassName() const override { return "TCustomGroupBox"; }
    TRect AlignRect() const override;

protected:
    QGroupBox* Box() const;
    void ApplyCaption() override;
};

class TGroupBox : public TCustomGroupBox {
public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
    std::string ClassName() const override { return "TGroupBox"; }
};

/// A group of radio buttons made from a list of captions; ItemIndex is the one checked.
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent* owner);
    ~TCustomRadioGroup() override;

    std::string ClassName() const override { return "TCustomRadioGroup"; }

    /// The captions of the buttons; changing them rebuilds the buttons.
    TStrings& Items() { return *items_; }
    const TStrings& Items() const { return *items_; }
    /// Position of the checked button; -1 when none is.
    int ItemIndex() const { return itemIndex_; }
    /// Checks the button at the position (-1 none); a change fires OnClick.
    void SetItemIndex(int index);
    /// Number of columns the buttons are spread over (filled top to bottom).
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    QWidget* FocusWidget() const override;
    bool HandleAccelerator(TChar ch) override;

protected:
    /// The items changed and the buttons were made again.
    virtual void ItemsChanged() {}

private:
    void RebuildButtons();
    void LayOutButtons();
    void BoundsChanged() override;

    std::unique_ptr<TStringItems> items_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
    std::string ClassName() const override { return "TRadioGroup"; }
};

} // namespace korvu::ui
