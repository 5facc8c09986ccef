#include "platform/ui/standard/TMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <functional>

namespace korvu::ui {

namespace {

/// The memo's view: keeps typing and pasting within the memo's length limit and leaves
/// Enter alone when the memo does not want it.
class MemoView : public QPlainTextEdit {
public:
    explicit MemoView(const TCustomMemo& memo) : memo_(memo) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (isReturn && !memo_.WantReturns()) {
            event->ignore();
            return;
        }
        const QString typed = isReturn ? QStringLiteral("\n") : event->text();
        const bool typesText = !typed.isEmpty() && (typed.at(0).isPrint() || isReturn);
        if (typesText && Room() < typed.size()) {
            event->accept(); // full: the character is refused, as in a one-line edit
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (memo_.MaxLength() <= 0 || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QString text = source->text();
        text.replace("\r\n", "\n");
        text.truncate(std::max(0, Room()));
        if (!text.isEmpty())
            insertPlainText(text);
    }

private:
    int Room() const {
        if (memo_.MaxLength() <= 0)
            return 1 << 30;
        const int selected = textCursor().selectedText().size();
        return memo_.MaxLength() - (toPlainText().size() - selected);
    }

    const TCustomMemo& memo_;
};

} // namespace

/// The memo's lines, read from and written to its text.
class MemoLines : public TStrings {
public:
    explicit MemoLines(TCustomMemo& memo) : memo_(memo) {}

    int Count() const override { return static_cast<int>(Read().size()); }
    std::string Get(int index) const override {
        const QStringList lines = Read();
        CheckListIndex(index, static_cast<int>(lines.size()));
        return lines.at(index).toStdString();
    }
    void Put(int index, const std::string& text) override {
        Change([&](QStringList& lines) {
            CheckListIndex(index, static_cast<int>(lines.size()));
            lines[index] = QString::fromStdString(text);
        });
    }
    void Insert(int index, const std::string& text) override {
        Change([&](QStringList& lines) {
            CheckListIndex(index, static_cast<int>(lines.size()) + 1);
            lines.insert(index, QString::fromStdString(text));
        });
    }
    void Delete(int index) override {
        Change([&](QStringList& lines) {
            CheckListIndex(index, static_cast<int>(lines.size()));
            lines.removeAt(index);
        });
    }
    void Clear() override {
        Change([](QStringList& lines) { lines.clear(); });
    }

private:
    QStringList Read() const {
        const QString text = memo_.Editor()->toPlainText();
        if (text.isEmpty())
            return {};
        QStringList lines = text.split('\n');
        if (text.endsWith('\n'))
            lines.removeLast();
        return lines;
    }
    void Change(const std::function<void(QStringList&)>& edit) {
        QStringList lines = Read();
        edit(lines);
        memo_.SetTextSilently(lines.join('\n'));
        memo_.Change();
    }

    TCustomMemo& memo_;
};

TCustomMemo::TCustomMemo(TComponent* owner) : TWinControl(owner) {
    auto* editor = new MemoView(*this);
    editor->setTabChangesFocus(true);
    SetInputWidget(editor, 185, 89);
    lines_ = std::make_unique<MemoLines>(*this);
    SetScrollBars(ssNone);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [this] {
        Dispatch([this] {
            modified_ = true;
            Change();
        });
    });
}

TCustomMemo::~TCustomMemo() = default;

QPlainTextEdit* TCustomMemo::Editor() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

std::string TCustomMemo::Text() const {
    return Editor()->toPlainText().toStdString();
}

void TCustomMemo::SetText(const std::string& text) {
    QString value = QString::fromStdString(text);
    value.replace("\r\n", "\n");
    value.replace('\r', '\n');
    if (Editor()->toPlainText() == value)
        return;
    SetTextSilently(value);
    Change();
}

void TCustomMemo::SetTextSilently(const QString& text) {
    const QSignalBlocker blocker(Editor());
    Editor()->setPlainText(text);
}

void TCustomMemo::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Editor()->setReadOnly(readOnly);
}

void TCustomMemo::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Editor()->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    const bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
    const bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
    Editor()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    Editor()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCustomMemo::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    Editor()->setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TCustomMemo::SelectAll() {
    Editor()->selectAll();
}

void TCustomMemo::Change() {
    if (OnChange)
        OnChange(this);
}

bool TCustomMemo::WantsKey(TKey key, TShiftState shift) const {
    if (key == VK_RETURN)
        return wantReturns_;
    if (key == VK_TAB)
        return wantTabs_;
    return TWinControl::WantsKey(key, shift);
}

} // namespace korvu::ui
