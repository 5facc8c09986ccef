#pragma once
// TDataModule_Library: the one non-visual container every screen of the library shares. It
// holds the connection Database1, published as "Data_Base", to which every query of the
// library binds; the language dispatcher that switches the translatable screens; and the
// localizer of the grid controls.
//
// While no host has handed its connection over, Database1 connects by itself from its stored
// parameters (the workstation's settings) and prepares the session in Database1AfterConnect.
// Once the host called DBSync, Database1 works on the host's very connection, with exactly
// the parameters the host wrote into its session rows.

#include "platform/db/connection/TDatabase.h"
#include "platform/ui/core/Events.h"
#include "platform/ui/core/TComponent.h"

#include <string>

namespace korvu::lang {
class TLanguageDispatcher;
class TGridLocalizer;
} // namespace korvu::lang

namespace korvu {

class TDataModule_Library : public ui::TComponent {
public:
    // The statements the data module sends, word for word.
    static constexpr const char* kSqlSessionRows =
        "select * from korvu.korvu_session where name like '*BDE*%' order by n_value";
    static constexpr const char* kSqlDeleteSessionRows =
        "delete korvu.korvu_session where name like '*BDE*%'";
    static constexpr const char* kSqlSetNlsParameters = "BEGIN KORVU.SET_NLS_PARAMETERS; END;";
    static constexpr const char* kSqlSetEmpresa =
        "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;";

    explicit TDataModule_Library(ui::TComponent* Owner);
    /// Gives the grid controls their built-in texts back.
    ~TDataModule_Library() override;

    std::string ClassName() const override { return "TDataModule_Library"; }
    /// Fires OnCreate once the definition is built.
    void AfterConstruction() override;

    db::TDatabase* Database1 = nullptr;
    /// The module's language; switching it switches Qt's own texts too (SetQtLanguage).
    lang::TLanguageDispatcher* siLangDispatcher_Main = nullptr;
    lang::TGridLocalizer* cxLocalizer = nullptr;

    ui::TNotifyEvent OnCreate;

    /// Makes `codigo_empresa` the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    /// Loads the grid controls' translations from "traducaodevexpress.ini" in the host
    /// program's folder, when that file is there.
    void DataModuleCreate(ui::TObject* Sender);
    /// Prepares a session the library opened itself: the role, the session's formats and the
    /// company of the DEFAULT COMPANY parameter (1 when missing or not a number).
    void Database1AfterConnect(db::TDatabase& Sender);

    /// The connection hand-off of DBSync: closes what runs on Database1, adopts the host's
    /// connection `handle`, consumes the host's session rows, makes them the parameter list
    /// of Database1 and switches the language to their LANGUAGE (1 when missing or not a
    /// number). Nothing is caught: a failure reaches the host.
    void AdoptHostConnection(db::TDatabaseHandle handle);
    /// Reads the host's session rows in n_value order as NAME=VALUE lines (the marker
    /// "*BDE*" removed from the names) and deletes them; no commit of its own.
    std::string ConsumeSessionRows();

    /// Where the grid controls' translation file is looked for.
    static std::string TranslationFilePath();
    /// Loads a translation file into cxLocalizer, selects its second language and activates
    /// it: the grid controls show its texts from then on. A missing file leaves the controls'
    /// own texts.
    void LoadGridTranslations(const std::string& path);

private:
    void DefineForm();
    /// "SET ROLE ..." for the library's role, with the role password of the settings.
    std::string RoleStatement() const;

    std::string rolePassword_;
};

/// The library-wide data module (created when the library loads, freed by LibExit).
extern TDataModule_Library* DataModule_Library;

} // namespace korvu
