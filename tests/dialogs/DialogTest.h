#pragma once
// Fixture of the search dialog tests: a fresh copy of the demo database per test, the statement
// trace, and the moves of a user inside a dialog's search panel.

#include "platform/db/trace/SqlTrace.h"
#include "platform/ui/Components.h"
#include "platform/ui/grids/TCustomDataGrid.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <QPoint>
#include <QTest>

#include <string>
#include <vector>

namespace korvu::testing {

/// The steps of a ModalHook, one per turn of the modal form's loop.
using Passos = std::vector<ui::testing::ModalHook::Step>;

class DialogTest : public ui::testing::UiTest {
protected:
    /// The statements sent since the test began (or the last ClearTrace), as sent.
    std::vector<std::string> Statements() const {
        std::vector<std::string> statements;
        for (const db::TraceEntry& entry : trace.Entries())
            if (entry.kind == db::TraceKind::Statement)
                statements.push_back(entry.statement);
        return statements;
    }
    void ClearTrace() { trace.Clear(); }

    /// Chooses `text` in a drop-down list as the user does: focus, then the arrow keys.
    static void Escolhe(ui::TComboBox& combo, const std::string& text) {
        combo.SetFocus();
        ui::testing::SendKey(ui::VK_HOME);
        for (int i = 0; i < combo.Items().Count() && combo.Text() != text; ++i)
            ui::testing::SendKey(ui::VK_DOWN);
        EXPECT_EQ(combo.Text(), text);
    }
    /// Puts the focus in the word, replaces its text and leaves the focus there.
    static void Digita(ui::TEdit& word, const std::string& text) {
        word.SetFocus();
        word.SelectAll();
        ui::testing::SendKey(ui::VK_DELETE);
        ui::testing::TypeText(text);
    }

    /// Clicks the title of a grid's column (the first row must be in view).
    static void ClicaTitulo(ui::TCustomDataGrid& grid, int column) {
        const ui::TRect cell = grid.CellRect(column, 0);
        ASSERT_GT(cell.Width(), 0) << "column " << column << " is not in view";
        QTest::mouseClick(grid.Widget(), Qt::LeftButton, {},
                          QPoint((cell.Left + cell.Right) / 2, cell.Top - 4));
    }
    /// Clicks a data cell of a grid.
    static void ClicaCelula(ui::TCustomDataGrid& grid, int column, int row) {
        QTest::mouseClick(grid.Widget(), Qt::LeftButton, {}, Meio(grid, column, row));
    }
    /// Double-clicks a data cell of a grid.
    static void DuploClique(ui::TCustomDataGrid& grid, int column, int row) {
        QTest::mouseDClick(grid.Widget(), Qt::LeftButton, {}, Meio(grid, column, row));
    }

    TestDatabase database{TestDatabaseOptions::Demo()};
    db::ScopedMemoryTrace trace;

private:
    static QPoint Meio(ui::TCustomDataGrid& grid, int column, int row) {
        const ui::TRect cell = grid.CellRect(column, row);
        EXPECT_GT(cell.Width(), 0) << "cell " << column << ", " << row << " is not in view";
        return QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
};

} // namespace korvu::testing
