#include "host/U_Datamodule_Library.h"

#include "host/DataBaseName.h"
#include "host/HostProgram.h"
#include "platform/core/Exceptions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Strings.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/lang/TGridLocalizer.h"
#include "platform/lang/TLanguageDispatcher.h"
#include "platform/ui/grids/GridTexts.h"

#include <climits>
#include <filesystem>
#include <iostream>
#include <memory>

namespace korvu {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

std::unique_ptr<db::TQuery> NewQuery() {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(kDataBaseName);
    return query;
}

// A session row is one NAME=VALUE line: a line break inside it would forge further lines.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The LANGUAGE parameter as a number; 1 when it is missing or no whole number.
int LanguageOf(const std::string& value) {
    std::int64_t language = 0;
    if (!TryStrToInt(Trim(value), language) || language < INT_MIN || language > INT_MAX)
        return 1;
    return static_cast<int>(language);
}

} // namespace

TDataModule_Library::TDataModule_Library(ui::TComponent* Owner) : TComponent(Owner) {
    DefineForm();
}

TDataModule_Library::~TDataModule_Library() {
    if (cxLocalizer != nullptr && cxLocalizer->Active())
        ui::ResetGridTexts();
}

void TDataModule_Library::AfterConstruction() {
    if (OnCreate)
        OnCreate(this);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    auto query = NewQuery();
    query->SQL().Add(kSqlSetEmpresa);
    query->ParamByName("empresa").SetAsFloat(codigo_empresa);
    query->ExecSQL();
}

std::string TDataModule_Library::TranslationFilePath() {
    return HostProgramFolder() + "/traducaodevexpress.ini";
}

void TDataModule_Library::DataModuleCreate(ui::TObject*) {
    LoadGridTranslations(TranslationFilePath());
}

void TDataModule_Library::LoadGridTranslations(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    try {
        cxLocalizer->LoadFromFile(path);
    } catch (const std::exception& failure) {
        // The library is loading: there is nobody to show a box to, and the controls keep
        // their own texts, which is what a missing file gives too.
        std::cerr << "korvu: " << failure.what() << "; the grids keep their own texts\n";
        return;
    }
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
    for (const std::string& name : ui::GridTextNames())
        ui::SetGridText(name, cxLocalizer->Text(name, ui::DefaultGridText(name)));
}

std::string TDataModule_Library::RoleStatement() const {
    std::string statement = "SET ROLE KORVU_USER";
    if (rolePassword_.empty())
        return statement;
    // The password is quoted so that nothing in a setting can change the statement; Oracle's
    // quoted passwords cannot hold a double quote.
    for (const char c : rolePassword_)
        if (c == '"' || static_cast<unsigned char>(c) < ' ')
            throw EDatabaseError("The role password of the settings holds a character that a "
                                 "password cannot contain (a double quote or a control "
                                 "character)");
    return statement + " IDENTIFIED BY \"" + rolePassword_ + "\"";
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& Sender) {
    double company = 1;
    if (!TryStrToFloat(Sender.Params().Value("DEFAULT COMPANY"), company))
        company = 1;

    auto query = NewQuery();
    query->SQL().Add(RoleStatement());
    query->ExecSQL();
    query->SQL().Clear();
    query->SQL().Add(kSqlSetNlsParameters);
    query->ExecSQL();
    query->SQL().Clear();
    query->SQL().Add(kSqlSetEmpresa);
    query->ParamByName("empresa").SetAsFloat(company);
    query->ExecSQL();
}

std::string TDataModule_Library::ConsumeSessionRows() {
    auto query = NewQuery();
    query->SQL().Add(kSqlSessionRows);
    query->Open();
    std::string text;
    for (; !query->Eof(); query->Next()) {
        const std::string name = ReplaceAll(query->FieldByName("NAME").AsString(), "*BDE*", "");
        text += OneLine(name) + "=" + OneLine(query->FieldByName("C_VALUE").AsString()) + "\n";
    }
    query->Close();
    query->SQL().Clear();
    query->SQL().Add(kSqlDeleteSessionRows);
    query->ExecSQL();
    return text;
}

void TDataModule_Library::AdoptHostConnection(db::TDatabaseHandle handle) {
    if (handle == nullptr)
        throw EDatabaseError("The host handed over no database connection (the handle is "
                             "empty)");
    Database1->CloseDataSets();
    Database1->Close();
    Database1->SetHandle(handle);
    const std::string parameters = ConsumeSessionRows();
    Database1->SetHandle(nullptr);
    Database1->Params().SetText(parameters);
    Database1->SetHandle(handle);
    siLangDispatcher_Main->SetActiveLanguage(LanguageOf(Database1->Params().Value("LANGUAGE")));
}

} // namespace korvu
