#include "apps/korvu-host/HostConnection.h"

#include "platform/db/dataset/TQuery.h"

#include <memory>

namespace korvu::host {
namespace {

constexpr const char* kHostDatabaseName = "KORVU_HOST";

} // namespace

HostConnection::HostConnection(const std::string& driver, const std::string& serverName,
                               const std::string& userName, const std::string& password) {
    database_.SetDatabaseName(kHostDatabaseName);
    database_.SetDriverName(driver);
    database_.Params().SetValue("SERVER NAME", serverName);
    database_.Params().SetValue("USER NAME", userName);
    database_.Params().SetValue("PASSWORD", password);
    database_.Open();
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
    query.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;");
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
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
