#include "framework/Restricoes.h"

#include "host/DataBaseName.h"
#include "platform/db/dataset/TQuery.h"

namespace korvu {

TRestricoes LeRestricoes() {
    db::TQuery query;
    query.SetDatabaseName(kDataBaseName);
    query.SQL().Add("SELECT NVL(korvu.pkg_korvu.get_NO_INSERT,0) NO_INSERT, "
                    "NVL(korvu.pkg_korvu.get_NO_UPDATE,0) NO_UPDATE, "
                    "NVL(korvu.pkg_korvu.get_NO_DELETE,0) NO_DELETE from DUAL");
    query.Open();
    TRestricoes restricoes;
    restricoes.NO_Insert = query.FieldByName("NO_INSERT").AsInteger() == 1;
    restricoes.NO_Update = query.FieldByName("NO_UPDATE").AsInteger() == 1;
    restricoes.NO_Delete = query.FieldByName("NO_DELETE").AsInteger() == 1;
    return restricoes;
}

} // namespace korvu
