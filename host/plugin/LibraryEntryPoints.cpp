#include "host/plugin/LibraryEntryPoints.h"

#include "dialogs/C_FiltroGlobal.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "errors/U_Erro.h"
#include "framework/FrameworkSeams.h"
#include "host/DatabaseRoutines.h"
#include "host/U_Datamodule_Library.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/dialogs/Dialogs.h"
#include "reports/U_Listagem.h"
#include "reports/U_Listagem5.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "webservices/WebServices.h"

#include <exception>

namespace korvu {
namespace {

// The failure of the start-up, raised by the entry points since loading cannot report it.
std::exception_ptr& LoadFailure() {
    static std::exception_ptr failure;
    return failure;
}

void CheckLoaded() {
    if (LoadFailure())
        std::rethrow_exception(LoadFailure());
}

constexpr TDateTime kMaximumClockDifference = 0.125;

// The screens of higher layers the framework opens.
void FillSeams() {
    FrameworkSeams().ImprimeListagem.Install(&ImprimeListagem);
    FrameworkSeams().ImprimeListagem5.Install(&ImprimeListagem5);
}

} // namespace

void LibraryLoad() noexcept {
    try {
        LoadFailure() = nullptr;
        // The modules' own start-up first: the web-service definitions and the JSON lists.
        webservices::LoadWebServiceDefinitions();
        FillSeams();
        // In this order, each owned by the application object: the search dialogs, the error
        // dialog, the data module. Nothing here may need a display: CreateForm creates a form
        // once the application has its GUI (DBSync), and only the non-visual data module at once.
        ui::Application().CreateForm(F_PesquisaGlobal);
        ui::Application().CreateForm(F_PesquisaGlobal2);
        ui::Application().CreateForm(F_PesquisaGlobal5);
        ui::Application().CreateForm(F_PesquisaGlobal5Report);
        ui::Application().CreateForm(F_Erro);
        ui::Application().CreateForm(DataModule_Library);
        // The framework's lists reach the screens above them through its seams.
        FrameworkSeams().FiltroGlobal.Install(ExecutaFiltroGlobal);
        FormatSettings().DateSeparator = '/';
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    } catch (const std::exception& error) {
        LoadFailure() = std::make_exception_ptr(Exception(
            std::string("The purchase-requisition module could not start: ") + error.what()));
    } catch (...) {
        LoadFailure() =
            std::make_exception_ptr(Exception("The purchase-requisition module could not start"));
    }
}

void DBSync(db::TDatabaseHandle handle) {
    CheckLoaded();
    // The application's GUI, and the forms created at load with it; raises when there is no
    // display to show them on.
    ui::Application().Initialize();
    // Every exception escaping a screen's event reaches the error dialog from now on.
    ui::Application().OnException = ui::Bind(F_Erro, &TF_Erro::Translate);
    DataModule_Library->AdoptHostConnection(handle);
}

bool ServerClockAgrees(TDateTime server, TDateTime local) {
    return !(server - kMaximumClockDifference > local || server + kMaximumClockDifference < local);
}

void executa_solicitacao2(bool modal) {
    CheckLoaded();
    auto* form = ui::Application().CreateForm<TF_Solicitacao_Compra2_Novo>();
    F_Solicitacao_Compra2_Novo = form;
    const TDateTime server = DataHoraServidor();
    const TDateTime local = Now();
    if (!modal) {
        form->Show();
        return;
    }
    // The modal list is freed on every path; the variable keeps its value, which nothing
    // reads once the list is gone.
    const ui::ComponentPtr<TF_Solicitacao_Compra2_Novo> freeOnReturn(form);
    if (!ServerClockAgrees(server, local)) {
        ui::MessageDlg("Data/hora do servidor é muito diferente do computador local.",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    form->ShowModal();
}

void LibExit() {
    CheckLoaded();
    // The search dialogs but TF_PesquisaGlobal5Report (it stays until the application object
    // goes), then the error dialog, taking its handler with it, then the data module.
    ui::FreeAndNil(F_PesquisaGlobal);
    ui::FreeAndNil(F_PesquisaGlobal2);
    ui::FreeAndNil(F_PesquisaGlobal5);
    ui::Application().OnException = nullptr;
    ui::FreeAndNil(F_Erro);
    ui::FreeAndNil(DataModule_Library);
}

} // namespace korvu
