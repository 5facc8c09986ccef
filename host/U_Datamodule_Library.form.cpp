// Form definition of TDataModule_Library.

#include "host/U_Datamodule_Library.h"
#include "host/DataBaseName.h"
#include "host/settings/Settings.h"
#include "platform/core/Notices.h"
#include "platform/lang/TGridLocalizer.h"
#include "platform/lang/TLanguageDispatcher.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/core/TOwnedObject.h"

#include <array>

namespace korvu {

using namespace ui;

namespace {

// Qt's name of each language of the dispatcher; a language the screens do not carry shows
// their original, Portuguese texts.
constexpr std::array<const char*, 3> kQtLocales = {"pt_BR", "es", "en"};

const char* QtLocaleOf(int language) {
    return language >= 1 && language <= static_cast<int>(kQtLocales.size())
               ? kQtLocales[static_cast<std::size_t>(language - 1)]
               : kQtLocales[0];
}

} // namespace

void TDataModule_Library::DefineForm() {
    SetName("DataModule_Library");

    // The workstation's connection settings; never literals of the code.
    const SettingsReadResult settings = ReadSettings();
    for (const std::string& warning : settings.warnings)
        ReportOnce("korvu: ", warning);
    rolePassword_ = settings.settings.rolePassword;

    Database1 = NewOwnedObject<db::TDatabase>(this, "Database1");
    Database1->SetDatabaseName(kDataBaseName);
    Database1->SetDriverName(settings.settings.driverName);
    Database1->LoginPrompt = false;
    TStringList& params = Database1->Params();
    params.BeginUpdate();
    params.Add("SERVER NAME=" + settings.settings.serverName);
    params.Add("NET PROTOCOL=TNS");
    params.Add("OPEN MODE=READ/WRITE");
    params.Add("SCHEMA CACHE SIZE=8");
    params.Add("LANGDRIVER=BLLT1PT0");
    params.Add("SQLQRYMODE=SERVER");
    params.Add("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
    params.Add("SCHEMA CACHE TIME=-1");
    params.Add("MAX ROWS=-1");
    params.Add("BATCH COUNT=200");
    params.Add("ENABLE SCHEMA CACHE=FALSE");
    params.Add("SCHEMA CACHE DIR=");
    params.Add("ENABLE BCD=FALSE");
    params.Add("ENABLE INTEGERS=FALSE");
    params.Add("LIST SYNONYMS=NONE");
    params.Add("ROWSET SIZE=20");
    params.Add("BLOBS TO CACHE=6144");
    params.Add("BLOB SIZE=8192");
    params.Add("USER NAME=" + settings.settings.userName);
    params.Add("PASSWORD=" +
               PasswordFor(settings, settings.settings.serverName, settings.settings.userName));
    params.Add("DEFAULT COMPANY=1");
    params.EndUpdate();
    Database1->AfterConnect = [this](db::TDatabase& sender) { Database1AfterConnect(sender); };

    siLangDispatcher_Main =
        NewOwnedObject<lang::TLanguageDispatcher>(this, "siLangDispatcher_Main");
    siLangDispatcher_Main->SetNumOfLanguages(3);
    siLangDispatcher_Main->SetLangNames({"Portuguese", "Spanish", "English"});
    siLangDispatcher_Main->OnChange = [](int language) {
        Application().SetQtLanguage(QtLocaleOf(language));
    };
    siLangDispatcher_Main->SetActiveLanguage(1);

    cxLocalizer = NewOwnedObject<lang::TGridLocalizer>(this, "cxLocalizer");

    OnCreate = Bind(this, &TDataModule_Library::DataModuleCreate);
}

} // namespace korvu
