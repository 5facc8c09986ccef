#include "platform/ui/application/TApplication.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LeftToTheProcess.h"
#include "platform/ui/application/Accessibility.h"
#include "platform/ui/application/DisplayCheck.h"
#include "platform/ui/core/FontSubstitutes.h"
#include "platform/ui/dialogs/Dialogs.h"
#include "platform/ui/forms/EventRouter.h"
#include "platform/ui/forms/TCustomForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace korvu::ui {

namespace {

// Qt keeps references to argc and argv for the application's whole life.
int qtArgumentCount = 1;
char qtProgramName[] = "korvu";
char* qtArguments[] = {qtProgramName, nullptr};

} // namespace

TApplication& Application() {
    static TApplication application;
    return application;
}

TApplication::TApplication() : TComponent(nullptr) {
    // The dialogs service outlives the application object: forms freed at the end may still
    // report through it.
    Dialogs::Current();
}

TApplication::~TApplication() {
    MarkDestroying();
    QCoreApplication* qt = QCoreApplication::instance();
    if (qt != nullptr && ownedQtApplication_ == nullptr) {
        // The plug-in is unloaded while the host's Qt application lives: the forms go now.
        DestroyComponents();
        qt->removeEventFilter(router_.get());
    } else {
        // The process is ending (or the host's Qt application is already gone): Qt's own
        // global data may be destroyed before this object, so neither the forms nor a Qt
        // application created here can be taken down safely; the process reclaims them.
        AbandonComponents();
        if (qt != nullptr)
            qt->removeEventFilter(router_.get());
        LeaveToTheProcess(ownedQtApplication_);
        LeaveToTheProcess(translator_);
        LeaveToTheProcess(router_);
    }
}

void TApplication::Initialize() {
    if (QCoreApplication::instance() == nullptr) {
        // Qt ends the process when it cannot reach a display; what it needs is checked first.
        if (const std::string missing = WhyNoDisplay(); !missing.empty())
            throw Exception("The screens cannot be shown: " + missing);
        ownedQtApplication_ = std::make_unique<QApplication>(qtArgumentCount, qtArguments);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw Exception("The host runs no graphical application; screens cannot be shown");
    if (router_ == nullptr) {
        LoadQtTranslations();
        InstallFontSubstitutes();
        InstallAccessibleInterfaces();
        router_ = std::make_unique<EventRouter>();
        QCoreApplication::instance()->installEventFilter(router_.get());
    }
    CreateWaitingForms();
}

void TApplication::SetQtLanguage(const std::string& locale) {
    if (locale == qtLanguage_ && translator_ != nullptr)
        return;
    qtLanguage_ = locale;
    if (Initialized())
        LoadQtTranslations();
}

void TApplication::LoadQtTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    const bool loaded =
        (!qtLanguage_.empty() &&
         translator->load(QLocale(QString::fromStdString(qtLanguage_)), "qtbase", "_", folder)) ||
        translator->load(QLocale::system(), "qtbase", "_", folder);
    // The translator in use goes before its successor comes (Qt asks the newest first).
    translator_.reset();
    if (loaded) {
        QCoreApplication::installTranslator(translator.get());
        translator_ = std::move(translator);
    }
}

void TApplication::CreateWaitingForms() {
    while (!waitingForms_.empty()) {
        const std::function<void()> create = std::move(waitingForms_.front());
        waitingForms_.erase(waitingForms_.begin());
        create();
    }
}

std::string TApplication::Title() const {
    if (!title_.empty() || QCoreApplication::instance() == nullptr)
        return title_;
    return QCoreApplication::applicationName().toStdString();
}

void TApplication::HandleException(TObject* sender, std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const EAbort&) {
            return;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(sender, e);
            else
                ShowException(e);
        } catch (...) {
            const Exception unknown("Unknown error");
            if (OnException)
                OnException(sender, unknown);
            else
                ShowException(unknown);
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The handler itself failed: show that failure rather than lose it.
        try {
            ShowException(e);
        } catch (...) {
        }
    } catch (...) {
    }
}

void TApplication::ShowException(const std::exception& error) {
    Dialogs::Current().MessageBox(error.what(), title_, mtError, {mbOK});
}

void TApplication::ProcessMessages() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::FormActivated(TCustomForm* form) {
    if (form == activeForm_)
        return;
    TCustomForm* previous = activeForm_;
    activeForm_ = form;
    if (previous != nullptr)
        Dispatch(previous, [previous] { previous->Deactivated(); });
    if (activeForm_ == form)
        Dispatch(form, [form] { form->Activated(); });
}

void TApplication::FormHidden(TCustomForm* form) {
    if (form == activeForm_)
        activeForm_ = nullptr;
}

void TApplication::FormGone(TCustomForm* form) {
    if (form == activeForm_)
        activeForm_ = nullptr;
}

} // namespace korvu::ui
