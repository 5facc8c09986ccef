#pragma once
// Shared set-up of the data-aware control and grid tests: a running application with the
// scripted dialogs, a "Data_Base" on a fresh in-memory database with a small table of items,
// an editable cached-updates query over it with its data source, and an empty form.

#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/db/dataset/TUpdateSQL.h"
#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <memory>
#include <string>

namespace korvu::ui {

class DataFormTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        database.Exec(R"(
            CREATE TABLE ITEM (ID NUMBER PRIMARY KEY, NAME VARCHAR2(20), QTY NUMBER, BORN DATE,
                               FLAG NUMBER, KIND NUMBER, NOTES CLOB);
            INSERT INTO ITEM VALUES (1, 'Parafuso', 1234.5, 45000.75, 1, 1, 'de aço');
            INSERT INTO ITEM VALUES (2, 'Luva', 2, NULL, 0, 2, NULL);
            INSERT INTO ITEM VALUES (3, 'Óleo', NULL, 45001, NULL, NULL, NULL);
            CREATE TABLE KIND (CODE NUMBER, LABEL VARCHAR2(20));
            INSERT INTO KIND VALUES (1, 'Estoque');
            INSERT INTO KIND VALUES (2, 'Aplicação Direta');
        )");
        items = std::make_unique<db::TQuery>();
        items->SetName("Q_Item");
        items->SetDatabaseName("Data_Base");
        items->SQL().SetText("SELECT ID, NAME, QTY, BORN, FLAG, KIND, NOTES FROM ITEM ORDER BY ID");
        update.ModifySQL().SetText("UPDATE ITEM SET NAME = :NAME, QTY = :QTY, BORN = :BORN, "
                                   "FLAG = :FLAG, KIND = :KIND, NOTES = :NOTES WHERE ID = :OLD_ID");
        update.InsertSQL().SetText("INSERT INTO ITEM (ID, NAME) VALUES (:ID, :NAME)");
        update.DeleteSQL().SetText("DELETE FROM ITEM WHERE ID = :OLD_ID");
        items->SetUpdateObject(&update);
        items->SetCachedUpdates(true);
        source = std::make_unique<db::TDataSource>(items.get());
        form = MakeComponent<TForm>();
        form->SetClientWidth(420);
        form->SetClientHeight(300);
    }

    void TearDown() override {
        form.reset();
        source.reset();
        items.reset();
        UiTest::TearDown();
    }

    /// A control of type T on the form, bound to `field` of the items.
    template <class T> T* Bound(const std::string& name, const std::string& field, int top) {
        T* control = NewControl<T>(form.get(), name, form.get());
        control->SetBounds(8, top, 200, 21);
        control->SetDataSource(source.get());
        control->SetDataField(field);
        return control;
    }

    /// The value of a column of ITEM read directly ("" for NULL).
    std::string Stored(const std::string& column, int id) {
        return database.Scalar("SELECT " + column + " FROM ITEM WHERE ID = " + std::to_string(id));
    }

    korvu::testing::TestDatabase database;
    std::unique_ptr<db::TQuery> items;
    db::TUpdateSQL update;
    std::unique_ptr<db::TDataSource> source;
    ComponentPtr<TForm> form;
};

} // namespace korvu::ui
