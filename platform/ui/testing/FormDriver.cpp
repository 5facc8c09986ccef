#include "platform/ui/testing/FormDriver.h"

#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/QtKeys.h"
#include "platform/ui/extended/TPageControl.h"
#include "platform/ui/forms/TCustomForm.h"
#include "platform/ui/standard/TListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

namespace korvu::ui::testing {

namespace {

/// Forms a hook waits for by name; hooks for "the next modal form" leave them alone.
std::set<const TCustomForm*>& ClaimedForms() {
    static std::set<const TCustomForm*> claimed;
    return claimed;
}

} // namespace

ModalHook::ModalHook(std::vector<Step> steps, TCustomForm* form, std::chrono::milliseconds timeout)
    : steps_(std::move(steps)), form_(form), deadline_(std::chrono::steady_clock::now() + timeout),
      timer_(std::make_unique<QTimer>()) {
    if (form_ != nullptr)
        ClaimedForms().insert(form_);
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Poll(); });
    timer_->start();
}

ModalHook::~ModalHook() {
    timer_->stop();
    if (form_ != nullptr)
        ClaimedForms().erase(form_);
    if (!Ran())
        ADD_FAILURE() << "the modal form closed, or never showed, before the test's step "
                      << next_ + 1 << " of " << steps_.size() << " ran";
}

void ModalHook::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* candidate = dynamic_cast<TCustomForm*>(ControlOfWidget(modal));
    const bool ready =
        candidate != nullptr && candidate->Modal() && candidate->ModalResult() == mrNone &&
        (form_ == nullptr ? ClaimedForms().count(candidate) == 0 : candidate == form_) &&
        modal->isActiveWindow();
    if (!ready) {
        if (std::chrono::steady_clock::now() < deadline_)
            return;
        timer_->stop();
        ADD_FAILURE() << "the modal form did not become active in time";
        if (form_ != nullptr && form_->Modal())
            form_->SetModalResult(mrAbort);
        return;
    }
    if (next_ == steps_.size()) {
        // Every step ran and the form is still open: the test forgot to close it.
        if (cancelled_) {
            std::cerr << "a modal form refused to close; stopping the test program\n";
            std::_Exit(1);
        }
        ADD_FAILURE() << "the modal form is still open after the test's last step; cancelling it";
        cancelled_ = true;
        candidate->SetModalResult(mrCancel);
        return;
    }
    deadline_ = std::chrono::steady_clock::now() + 10s;
    const Step& step = steps_[next_++];
    try {
        step(*candidate);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the test's step inside the modal form raised: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "the test's step inside the modal form raised";
    }
}

TModalResult RunModal(TCustomForm& form, const std::function<void()>& whileShown) {
    return RunModalSteps(form, {whileShown});
}

TModalResult RunModalSteps(TCustomForm& form, std::vector<std::function<void()>> steps) {
    std::vector<ModalHook::Step> hookSteps;
    for (auto& step : steps)
        hookSteps.push_back([step = std::move(step)](TCustomForm&) { step(); });
    ModalHook hook(std::move(hookSteps), &form);
    return form.ShowModal();
}

void ShowAndActivate(TCustomForm& form) {
    form.Show();
    if (!QTest::qWaitForWindowActive(form.Widget()))
        ADD_FAILURE() << "the form's window did not become active";
    ProcessEvents();
}

namespace {

QWidget* KeyTarget() {
    // An open drop-down list takes the keys, as it holds the keyboard while it is open.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (auto* list = popup->findChild<QAbstractItemView*>())
            return list;
        return popup;
    }
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

} // namespace

void SendKey(TKey key, TShiftState shift) {
    QWidget* target = KeyTarget();
    if (target == nullptr) {
        ADD_FAILURE() << "no widget has the focus to receive the key";
        return;
    }
    QTest::keyClick(target, QtKeyFromVirtualKey(key), QtModifiersFromShift(shift));
}

void TypeText(const std::string& text) {
    QWidget* target = KeyTarget();
    if (target == nullptr) {
        ADD_FAILURE() << "no widget has the focus to receive the text";
        return;
    }
    // QTest types the ASCII characters only; the others (ç, ã, º ...) arrive as the keyboard of
    // a Portuguese workstation sends them: a key Qt does not name, carrying the character.
    for (const QChar ch : QString::fromStdString(text)) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void Click(TControl& control) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton, {}, control.Widget()->rect().center());
}

void ClickDropDownItem(int index) {
    QWidget* popup = QApplication::activePopupWidget();
    auto* list = popup != nullptr ? popup->findChild<QAbstractItemView*>() : nullptr;
    if (list == nullptr) {
        ADD_FAILURE() << "no drop-down list is open";
        return;
    }
    const QModelIndex item = list->model()->index(index, 0, list->rootIndex());
    if (!item.isValid()) {
        ADD_FAILURE() << "the drop-down list has no item " << index;
        return;
    }
    list->scrollTo(item);
    const QPoint point = list->visualRect(item).center();
    // The hand moves over the item before it clicks, which is what marks it in the list.
    QMouseEvent move(QEvent::MouseMove, point, list->viewport()->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
}

void DoubleClick(TControl& control) {
    QTest::mouseDClick(control.Widget(), Qt::LeftButton, {}, control.Widget()->rect().center());
}

namespace {

// The viewport of a list box and the centre of its item at `index`, scrolled into view.
std::pair<QWidget*, QPoint> ItemPoint(TCustomListBox& list, int index) {
    auto* view = qobject_cast<QListWidget*>(list.Widget());
    QListWidgetItem* item = view != nullptr ? view->item(index) : nullptr;
    if (item == nullptr) {
        ADD_FAILURE() << "the list " << list.Name() << " has no item " << index;
        return {nullptr, {}};
    }
    view->scrollToItem(item);
    return {view->viewport(), view->visualItemRect(item).center()};
}

} // namespace

void ClickItem(TCustomListBox& list, int index) {
    const auto [viewport, point] = ItemPoint(list, index);
    if (viewport != nullptr)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
}

void DoubleClickItem(TCustomListBox& list, int index) {
    const auto [viewport, point] = ItemPoint(list, index);
    if (viewport == nullptr)
        return;
    // As the mouse does it: the first click makes the item current, the second is the double
    // click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
}

void ClickTab(TPageControl& pages, int index) {
    auto* tabs = qobject_cast<QTabWidget*>(pages.Widget());
    if (tabs == nullptr || index < 0 || index >= tabs->count()) {
        ADD_FAILURE() << "the page control " << pages.Name() << " has no page " << index;
        return;
    }
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

TControl* FocusedControl() {
    return FindControl(QApplication::focusWidget());
}

void ProcessEvents() {
    QCoreApplication::processEvents();
}

void ProcessDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string TestOutputPath(const std::string& fileName) {
    const char* folder = std::getenv("KORVU_TEST_OUTPUT");
    const QString directory =
        folder != nullptr ? QString(folder) : QDir::temp().filePath("korvu-test-output");
    QDir().mkpath(directory);
    return QDir(directory).filePath(QString::fromStdString(fileName)).toStdString();
}

std::string SavePng(TCustomForm& form, const std::string& name) {
    const std::string path = TestOutputPath(name + ".png");
    if (!form.Widget()->grab().save(QString::fromStdString(path), "PNG"))
        ADD_FAILURE() << "could not save " << path;
    return path;
}

} // namespace korvu::ui::testing
