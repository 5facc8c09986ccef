#include "platform/ui/standard/TComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace korvu::ui {

/// The combo's view: reports the list dropping down and closing up. Qt hides the list before
/// it reports the item chosen in it (by mouse or by Enter), so the close-up waits for that
/// report: it follows the choice at once, or, when nothing was chosen (Esc, a click elsewhere),
/// comes once the event that closed the list is done.
class ComboView : public QComboBox {
public:
    explicit ComboView(TCustomComboBox& combo) : combo_(combo) {
        QObject::connect(this, &QComboBox::activated, this, [this] {
            combo_.Dispatch([this] { combo_.Select(); });
            ClosedUp();
        });
    }
    void showPopup() override {
        combo_.droppedDown_ = true;
        combo_.Dispatch([this] { combo_.DropDown(); });
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (!combo_.droppedDown_)
            return;
        combo_.droppedDown_ = false;
        closeUpPending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { ClosedUp(); }, Qt::QueuedConnection);
    }

private:
    void ClosedUp() {
        if (!closeUpPending_)
            return;
        closeUpPending_ = false;
        combo_.Dispatch([this] { combo_.CloseUp(); });
    }

    TCustomComboBox& combo_;
    bool closeUpPending_ = false;
};

/// The items of a combo box, held by its view.
class ComboItems : public TStrings {
public:
    explicit ComboItems(TCustomComboBox& combo) : combo_(combo) {}
    int Count() const override { return combo_.Combo()->count(); }
    std::string Get(int index) const override {
        CheckListIndex(index, Count());
        return combo_.Combo()->itemText(index).toStdString();
    }
    void Put(int index, const std::string& text) override {
        CheckListIndex(index, Count());
        const QSignalBlocker blocker(combo_.Combo());
        combo_.Combo()->setItemText(index, QString::fromStdString(text));
    }
    void Insert(int index, const std::string& text) override {
        CheckListIndex(index, Count() + 1);
        QComboBox* combo = combo_.Combo();
        const QSignalBlocker blocker(combo);
        // Adding items chooses none of them, whatever Qt would pick.
        const int current = combo->currentIndex();
        const QString typed = combo->currentText();
        combo->insertItem(index, QString::fromStdString(text));
        combo->setCurrentIndex(current < 0 ? -1 : current >= index ? current + 1 : current);
        if (combo->isEditable() && current < 0)
            combo->setEditText(typed);
    }
    bool Sorted() const override { return combo_.Sorted(); }
    void Delete(int index) override {
        CheckListIndex(index, Count());
        const QSignalBlocker blocker(combo_.Combo());
        combo_.Combo()->removeItem(index);
    }
    void Clear() override {
        const QSignalBlocker blocker(combo_.Combo());
        combo_.Combo()->clear();
    }

private:
    TCustomComboBox& combo_;
};

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
    auto* combo = new ComboView(*this);
    combo->setInsertPolicy(QComboBox::NoInsert);
    SetInputWidget(combo, 145, 21);
    items_ = std::make_unique<ComboItems>(*this);
    SetStyle(csDropDown);
}

TCustomComboBox::~TCustomComboBox() = default;

QComboBox* TCustomComboBox::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    QComboBox* combo = Combo();
    const QSignalBlocker blocker(combo);
    combo->setEditable(style != csDropDownList);
    if (QLineEdit* edit = combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, edit] {
            Dispatch([this, edit] {
                if (charCase_ != ecNormal) {
                    const int cursor = edit->cursorPosition();
                    const QSignalBlocker lock(edit);
                    edit->setText(charCase_ == ecUpperCase ? edit->text().toUpper()
                                                           : edit->text().toLower());
                    edit->setCursorPosition(cursor);
                }
                Change();
            });
        });
    }
}

int TCustomComboBox::ItemIndex() const {
    return Combo()->currentIndex();
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= Combo()->count())
        index = -1;
    const QSignalBlocker blocker(Combo());
    Combo()->setCurrentIndex(index);
}

std::string TCustomComboBox::Text() const {
    return Combo()->currentText().toStdString();
}

void TCustomComboBox::SetText(const std::string& text) {
    const QString value = QString::fromStdString(text);
    const QSignalBlocker blocker(Combo());
    if (style_ == csDropDownList) {
        Combo()->setCurrentIndex(Combo()->findText(value, Qt::MatchFixedString));
        return;
    }
    if (Combo()->currentText() == value)
        return;
    Combo()->setEditText(value);
    Change();
}

void TCustomComboBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted)
        return;
    const std::string current = Text();
    TStringItems list(items_->ToVector());
    list.Sort();
    items_->Assign(list);
    SetText(current);
}

void TCustomComboBox::SetDropDownCount(int count) {
    dropDownCount_ = count;
    Combo()->setMaxVisibleItems(std::max(1, count));
}

void TCustomComboBox::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomComboBox::Select() {
    Click();
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TCustomComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp)
        OnCloseUp(this);
}

} // namespace korvu::ui
