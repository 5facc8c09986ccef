#include "apps/korvu-host/HostConnection.h"

#include "platform/db/dataset/TQuery.h"
#include "platform/db/drivers/sqlite/SqliteDriver.h"
#include "platform/db/param/TParams.h"
#include "server/EmbeddedServer.h"

#include <memory>

namespace korvu::host {
namespace {

constexpr const char* kHostDatabaseName = "KORVU_HOST";

// How many of the tables that register users know the user.
constexpr const char* kSqlUserKnown =
    "select (select count(*) from korvu.usuario_empresa where upper(usuario) = upper(:usuario))"
    " + (select count(*) from korvu.usuario_restricao where upper(usuario) = upper(:usuario))"
    " + (select count(*) from korvu_rh.funcionario where upper(username) = upper(:usuario))"
    " REGISTROS from dual";
constexpr const char* kSqlCompany = "select korvu.permissao_empresa(codigo_empresa) PERMITIDA"
                                    " from korvu_fis.empresa where codigo_empresa = :empresa";
constexpr const char* kSqlFirstCompanyAllowed =
    "select codigo_empresa, razao_social from korvu_fis.empresa"
    " where korvu.permissao_empresa(codigo_empresa) = 1 order by codigo_empresa";

constexpr const char* kSqlSetCompany = "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;";

std::unique_ptr<db::TQuery> HostQuery(const char* sql) {
    auto query = std::make_unique<db::TQuery>();
    query->SetDatabaseName(kHostDatabaseName);
    query->SQL().Add(sql);
    return query;
}

} // namespace

HostConnection::HostConnection(const std::string& driver, const std::string& serverName,
                               const std::string& userName, const std::string& password) {
    database_.SetDatabaseName(kHostDatabaseName);
    database_.SetDriverName(driver);
    database_.Params().SetValue("SERVER NAME", serverName);
    database_.Params().SetValue("USER NAME", userName);
    database_.Params().SetValue("PASSWORD", password);
    database_.Open();
    // Nothing is written before this: another program's database, or an empty file, is left
    // as it was.
    sqlite3* native = db::sqlite::NativeHandle(database_.Connection());
    if (native != nullptr && !server::HoldsSystemSchema(native)) {
        database_.Close();
        throw StartUpRefused(serverName +
                             " is not a purchase-requisition database; create one "
                             "with korvu-sql --init --db " +
                             serverName);
    }
}

StartingCompany HostConnection::CheckUserAndCompany(const std::string& user, int company) {
    const auto known = HostQuery(kSqlUserKnown);
    known->ParamByName("usuario").SetAsString(user);
    known->Open();
    if (known->FieldByName("REGISTROS").AsInteger() == 0)
        throw StartUpRefused(user + " is not a user of this database (no company, restriction or "
                                    "employee is registered for that name)");

    const auto asked = HostQuery(kSqlCompany);
    asked->ParamByName("empresa").SetAsInteger(company);
    asked->Open();
    if (asked->IsEmpty())
        throw StartUpRefused("there is no company " + std::to_string(company) +
                             " in this database");
    if (asked->FieldByName("PERMITIDA").AsInteger() == 1)
        return {company, ""};

    const auto allowed = HostQuery(kSqlFirstCompanyAllowed);
    allowed->Open();
    if (allowed->IsEmpty())
        throw StartUpRefused(user + " may not see any company; grant one in "
                                    "korvu.usuario_empresa");
    const int first = static_cast<int>(allowed->FieldByName("codigo_empresa").AsInteger());
    return {first, user + " may not see company " + std::to_string(company) + "; opening company " +
                       std::to_string(first) + " (" +
                       allowed->FieldByName("razao_social").AsString() + ") instead"};
}

void HostConnection::WriteSessionRows(const std::vector<SessionParameter>& parameters) {
    db::TQuery query;
    query.SetDatabaseName(kHostDatabaseName);
    query.SQL().Add("INSERT INTO korvu.korvu_session (name, c_value, n_value)");
    query.SQL().Add("VALUES (:name, :c_value, :n_value)");
    int order = 0;
    for (const SessionParameter& parameter : parameters) {
        query.ParamByName("name").SetAsString("*BDE*" + parameter.name);
        query.ParamByName("c_value").SetAsString(parameter.value);
        query.ParamByName("n_value").SetAsInteger(++order);
        query.ExecSQL();
    }
}

void HostConnection::SetCompany(int company) {
    db::TQuery query;
    query.SetDatabaseName(kHostDatabaseName);
    query.SQL().Add(kSqlSetCompany);
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
    // A session the server lost (a restart) is made again with the same company.
    database_.Connection().SessionSetUp = [company](db::driver::Connection& connection) {
        db::TParams params;
        params.CreateParam("empresa").SetAsFloat(company);
        connection.Execute(kSqlSetCompany, params);
    };
}

int HostConnection::RemoveLeftoverSessionRows() {
    db::TQuery query;
    query.SetDatabaseName(kHostDatabaseName);
    query.SQL().Add("select count(*) ROWS_LEFT from korvu.korvu_session where name like '*BDE*%'");
    query.Open();
    const int left = static_cast<int>(query.FieldByName("ROWS_LEFT").AsInteger());
    query.Close();
    if (left > 0) {
        query.SQL().Clear();
        query.SQL().Add("delete korvu.korvu_session where name like '*BDE*%'");
        query.ExecSQL();
    }
    return left;
}

} // namespace korvu::host
