#pragma once
// The plug-in's application object: owner of its long-lived forms, the exception guard around
// every event that reaches our handlers from the widgets, and the link to Qt's application
// (created on demand when the host runs none).
//
// The application's GUI (Qt's application, which needs a display) is created by Initialize
// and by nothing else: loading the library creates the application object without it, so a
// process without a display can load and unload the library. A long-lived form asked for
// before the GUI exists (CreateForm(reference) at load) is created by Initialize.

#include "platform/ui/core/Events.h"
#include "platform/ui/core/TComponent.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class QApplication;
class QTranslator;

namespace korvu::ui {

class TControl;
class TCustomForm;
class EventRouter;

/// One per plug-in; reached through Application().
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string ClassName() const override { return "TApplication"; }

    /// Makes sure a Qt application exists (creating one when the host has none), that events
    /// of our widgets are routed to the forms, and that the forms asked for before exist. Safe
    /// to call any number of times. Raises Exception, naming what is missing, when no Qt
    /// application can be created here (no display to reach, a Qt platform that is not
    /// installed) or when the host runs one without widgets; the process goes on.
    void Initialize();
    /// True once Initialize made the GUI ready.
    bool Initialized() const { return router_ != nullptr; }

    /// The language of Qt's own texts (the standard buttons of the boxes, the file dialogs), as
    /// Qt names a locale ("pt_BR", "es", "en"): Qt's translations for it are loaded from Qt's
    /// translations folder, replacing those loaded before. Until a language is given, or for
    /// one Qt carries no translations of, the texts follow the desktop's language (Qt's own
    /// English when none fits). Before the GUI exists the choice waits for Initialize.
    void SetQtLanguage(const std::string& locale);
    /// The language given to SetQtLanguage ("" until one was).
    const std::string& QtLanguage() const { return qtLanguage_; }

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

    /// Creates a long-lived form owned by the application (making the GUI ready first).
    template <class T> T* CreateForm() {
        Initialize();
        return Create<T>(this);
    }
    /// Creates a long-lived object owned by the application and stores it in `reference`. A
    /// non-visual one (a data module) is created at once. A form is created at once when the
    /// GUI is ready; before that (while the library loads) it is created by Initialize, in
    /// the order asked, and `reference` stays null until then. `reference` must outlive the
    /// application object (a library-wide variable).
    template <class T> void CreateForm(T*& reference) {
        if constexpr (!std::is_base_of_v<TControl, T>) {
            reference = Create<T>(this);
        } else if (Initialized()) {
            reference = Create<T>(this);
        } else {
            waitingForms_.push_back([this, &reference] { reference = Create<T>(this); });
        }
    }

    /// The form whose window is active; null when none of ours is.
    TCustomForm* ActiveForm() const { return activeForm_; }
    /// A form's window became active: fires OnDeactivate and OnActivate as the active form
    /// changes (other windows, such as message boxes, do not count).
    void FormActivated(TCustomForm* form);
    /// A form was hidden or is going away.
    void FormHidden(TCustomForm* form);
    void FormGone(TCustomForm* form);

private:
    void CreateWaitingForms();
    void LoadQtTranslations();

    std::string title_;
    std::string qtLanguage_;
    std::vector<std::function<void()>> waitingForms_;
    TCustomForm* activeForm_ = nullptr;
    std::unique_ptr<QApplication> ownedQtApplication_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<EventRouter> router_;
};

/// The plug-in's application object.
TApplication& Application();

} // namespace korvu::ui
