#include "platform/ui/standard/TListBox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace korvu::ui {

/// The items of a list box, held by its view.
class ListBoxItems : public TStrings {
public:
    explicit ListBoxItems(TCustomListBox& list) : list_(list) {}
    int Count() const override { return list_.List()->count(); }
    std::string Get(int index) const override {
        CheckListIndex(index, Count());
        return list_.List()->item(index)->text().toStdString();
    }
    void Put(int index, const std::string& text) override {
        CheckListIndex(index, Count());
        if (list_.Sorted()) {
            Delete(index);
            Add(text);
            return;
        }
        list_.List()->item(index)->setText(QString::fromStdString(text));
    }
    void Insert(int index, const std::string& text) override {
        CheckListIndex(index, Count() + 1);
        const QSignalBlocker blocker(list_.List());
        list_.List()->insertItem(index, QString::fromStdString(text));
    }
    bool Sorted() const override { return list_.Sorted(); }
    void Delete(int index) override {
        CheckListIndex(index, Count());
        const QSignalBlocker blocker(list_.List());
        delete list_.List()->takeItem(index);
    }
    void Clear() override {
        const QSignalBlocker blocker(list_.List());
        list_.List()->clear();
    }

private:
    TCustomListBox& list_;
};

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner) {
    auto* list = new QListWidget();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    SetInputWidget(list, 121, 97);
    items_ = std::make_unique<ListBoxItems>(*this);
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [this] { Dispatch([this] { Click(); }); });
}

TCustomListBox::~TCustomListBox() = default;

QListWidget* TCustomListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

int TCustomListBox::ItemIndex() const {
    return List()->currentRow();
}

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= List()->count())
        index = -1;
    const QSignalBlocker blocker(List());
    List()->setCurrentRow(index);
    if (index < 0)
        List()->clearSelection();
}

void TCustomListBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted)
        return;
    TStringItems list(items_->ToVector());
    list.Sort();
    const QSignalBlocker blocker(List());
    items_->Assign(list);
}

void TCustomListBox::SetMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    List()->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(int index) const {
    const QListWidgetItem* item = List()->item(index);
    return item != nullptr && item->isSelected();
}

void TCustomListBox::SetSelected(int index, bool selected) {
    if (QListWidgetItem* item = List()->item(index)) {
        const QSignalBlocker blocker(List());
        item->setSelected(selected);
    }
}

int TCustomListBox::SelCount() const {
    return static_cast<int>(List()->selectedItems().size());
}

} // namespace korvu::ui
