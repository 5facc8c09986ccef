#pragma once
// The plug-in's application object: owner of its long-lived forms, the exception guard around
// every event that reaches our handlers from the widgets, and the link to Qt's application
// (created on demand when the host runs none).

#include "platform/ui/core/Events.h"
#include "platform/ui/core/TComponent.h"

#include <exception>
#include <memory>
#include <string>

class QApplication;
class QTranslator;

namespace korvu::ui {

class TCustomForm;
class EventRouter;

/// One per plug-in; reached through Application().
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    /// Makes sure a Qt application exists (creating one when the host has none) and that
    /// events of our widgets are routed to the forms. Safe to call any number of times.
    void Initialize();

    /// Caption of the plain message boxes (ShowMessage, the default error box); the Qt
    /// application's name until set.
    std::string Title() const;
    void SetTitle(const std::string& title) { title_ = title; }

    /// Receives every exception that escapes an event handler (except the silent abort).
    TExceptionEvent OnException;

    /// Deals with an exception that escaped an event: the silent abort is dropped, anything
    /// else goes to OnException, or to the default error box when none is set.
    void HandleException(TObject* sender, std::exception_ptr error) noexcept;
    /// The same for the exception being handled (call it inside a catch block).
    void HandleException(TObject* sender) noexcept {
        HandleException(sender, std::current_exception());
    }
    /// Shows the default error box for the exception.
    void ShowException(const std::exception& error);

    /// Runs an event handler inside the exception guard: nothing escapes into Qt.
    template <class Action> void Dispatch(TObject* sender, Action&& action) noexcept {
        try {
            action();
        } catch (...) {
            HandleException(sender, std::current_exception());
        }
    }

    /// Lets pending window events be processed (repaints, queued clicks).
    void ProcessMessages();

    /// Creates a long-lived form owned by the application.
    template <class T> T* CreateForm() {
        Initialize();
        return Create<T>(this);
    }
    /// Creates a long-lived form owned by the application and stores it in `reference`.
    template <class T> void CreateForm(T*& reference) { reference = CreateForm<T>(); }

    /// The form whose window is active; null when none of ours is.
    TCustomForm* ActiveForm() const { return activeForm_; }
    /// A form's window became active: fires OnDeactivate and OnActivate as the active form
    /// changes (other windows, such as message boxes, do not count).
    void FormActivated(TCustomForm* form);
    /// A form was hidden or is going away.
    void FormHidden(TCustomForm* form);
    void FormGone(TCustomForm* form);

private:
    std::string title_;
    TCustomForm* activeForm_ = nullptr;
    std::unique_ptr<QApplication> ownedQtApplication_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<EventRouter> router_;
};

/// The plug-in's application object.
TApplication& Application();

} // namespace korvu::ui
