#pragma once
// Shared set-up of the engine's tests: a "Data_Base" on a fresh in-memory database with a small
// table of items, and a query bound to it.

#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::testing {

class EngineTest : public DatabaseTest {
protected:
    EngineTest() {
        database.Exec(R"(
            CREATE TABLE DUAL (DUMMY VARCHAR2(1));
            INSERT INTO DUAL VALUES ('X');
            CREATE TABLE ITEM (ID NUMBER PRIMARY KEY, NAME VARCHAR2(40), QTY NUMBER, BORN DATE,
                               PHOTO BLOB, NOTES CLOB);
            INSERT INTO ITEM VALUES (1, 'Parafuso', 10, 45000.5, NULL, NULL);
            INSERT INTO ITEM VALUES (2, 'Luva', 2.5, NULL, NULL, 'grossa');
            INSERT INTO ITEM VALUES (3, 'Óleo', NULL, 45001, X'00FF', NULL);
        )");
        ClearTrace();
    }

    /// A query on "Data_Base" with `sql` as its text.
    static std::unique_ptr<db::TQuery> Query(const std::string& sql) {
        auto query = std::make_unique<db::TQuery>();
        query->SetName("Q_Test");
        query->SetDatabaseName("Data_Base");
        query->SQL().SetText(sql);
        return query;
    }

    /// A cached-updates query over ITEM with an update object writing ITEM by ID.
    std::unique_ptr<db::TQuery> EditableItems(bool cached = true) {
        auto query = Query("SELECT ID, NAME, QTY FROM ITEM ORDER BY ID");
        updateSql.InsertSQL().SetText("INSERT INTO ITEM (ID, NAME, QTY) VALUES (:ID, :NAME, :QTY)");
        updateSql.ModifySQL().SetText(
            "UPDATE ITEM SET ID = :ID, NAME = :NAME, QTY = :QTY WHERE ID = :OLD_ID");
        updateSql.DeleteSQL().SetText("DELETE FROM ITEM WHERE ID = :OLD_ID");
        query->SetUpdateObject(&updateSql);
        query->SetCachedUpdates(cached);
        return query;
    }

    /// The rows of ITEM as "ID:NAME:QTY" lines, in ID order, read directly.
    std::string ItemRows() {
        return database.Scalar("SELECT group_concat(line, ' ') FROM (SELECT ID || ':' || "
                               "ifnull(NAME, '') || ':' || ifnull(QTY, '') AS line FROM ITEM "
                               "ORDER BY ID)");
    }

    db::TUpdateSQL updateSql;
};

} // namespace korvu::testing
