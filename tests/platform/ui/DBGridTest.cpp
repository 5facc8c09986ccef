// The data-aware grid: columns over the records, cell drawing that reads the row being drawn
// without scrolling, row selection with Ctrl and Shift, rows taken out of the display only,
// title clicks, keys, in-place editing, and rows read only as far as they are shown.

#include "DataFormTest.h"

#include "platform/core/Exceptions.h"
#include "platform/db/field/TField.h"
#include "platform/ui/grids/TDBGrid.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <sqlite3.h>

namespace korvu::ui {
namespace {

using testing::SendKey;

class DBGridTest : public DataFormTest {
protected:
    void SetUp() override {
        DataFormTest::SetUp();
        grid = NewControl<TDBGrid>(form.get(), "DBGrid1", form.get());
        grid->SetAlign(alClient);
        grid->SetDataSource(source.get());
        for (const char* field : {"ID", "NAME", "QTY"})
            grid->Columns().Add().SetFieldName(field);
        grid->Columns()[1].SetTitleCaption("Nome");
        grid->Columns()[1].SetWidth(120);
        items->AfterScroll = [this](db::TDataSet&) { ++scrolls; };
        items->Open();
        testing::ShowAndActivate(*form);
        scrolls = 0;
    }

    /// Clicks the middle of a data cell, with Ctrl or Shift as given.
    void ClickCell(int column, int row, Qt::KeyboardModifiers modifiers = {}) {
        const TRect cell = grid->CellRect(column, row);
        ASSERT_GT(cell.Width(), 0) << "cell " << column << "," << row << " is not in view";
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, modifiers,
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    }

    /// The IDs of the selected records.
    std::vector<int> SelectedIds() {
        std::vector<int> ids;
        for (db::TBookmark bookmark : grid->SelectedRows().Bookmarks())
            ids.push_back(
                static_cast<int>(items->RowValue(items->RowOfBookmark(bookmark), 0).AsInteger()));
        return ids;
    }

    TDBGrid* grid = nullptr;
    int scrolls = 0;
};

TEST_F(DBGridTest, ADrawingHandlerColoursARowFromItsFieldsWithoutScrollingTheDataset) {
    items->Next(); // the current record is Luva
    scrolls = 0;
    std::vector<std::string> drawn;
    grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, int, TColumn& column,
                                 TGridDrawState state) {
        if (column.FieldName() == "ID")
            drawn.push_back(items->FieldByName("NAME").AsString());
        if (items->FieldByName("QTY").IsNull() && !state.Contains(gdSelected)) {
            grid->Canvas().Font().SetColor(clRed);
            grid->Canvas().SetBrushColor(clYellow);
        }
        grid->DefaultDrawColumnCell(rect, 0, column, state);
    };
    const QImage picture = grid->Widget()->grab().toImage();

    EXPECT_EQ(drawn, (std::vector<std::string>{"Parafuso", "Luva", "Óleo"}));
    EXPECT_EQ(scrolls, 0) << "drawing runs no scroll event";
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Luva") << "the current record stays";
    const TRect oleo = grid->CellRect(1, 2);
    EXPECT_EQ(picture.pixelColor(oleo.Left + 1, oleo.Top + 1), QColor(Qt::yellow));
    const TRect parafuso = grid->CellRect(1, 0);
    EXPECT_EQ(picture.pixelColor(parafuso.Left + 1, parafuso.Top + 1), QColor(Qt::white));
    testing::SavePng(*form, "dbgrid_coloured_rows");
}

TEST_F(DBGridTest, CtrlClickAddsRowsShiftClickTakesARangeAndAPlainClickOneRow) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect, dgRowSelect});
    ClickCell(1, 0);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{1}));
    ClickCell(1, 2, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(items->FieldByName("ID").AsInteger(), 3) << "a click makes its row current";
    EXPECT_EQ(scrolls, 1);
    ClickCell(1, 0, Qt::ControlModifier);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{3}));
    ClickCell(1, 2, Qt::ShiftModifier); // from the row clicked last
    EXPECT_EQ(SelectedIds(), (std::vector<int>{1, 2, 3}));
    ClickCell(1, 1);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{2}));
    EXPECT_TRUE(grid->SelectedRows().CurrentRowSelected());
}

TEST_F(DBGridTest, SelectedRowsLeaveTheDisplayWithoutTouchingTheDatabase) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect, dgRowSelect});
    ClickCell(1, 0);
    ClickCell(1, 1, Qt::ControlModifier);
    grid->SelectedRows().RemoveFromDisplay();
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
    EXPECT_EQ(items->FetchedRowCount(), 1);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    EXPECT_FALSE(items->UpdatesPending());
    items->ApplyUpdates();
    EXPECT_EQ(database.Scalar("SELECT COUNT(*) FROM ITEM"), "3");
}

TEST_F(DBGridTest, ATitleClickTellsItsColumnAndAResizeDoesNot) {
    std::vector<std::string> clicked;
    grid->OnTitleClick = [&](TColumn& column) { clicked.push_back(column.FieldName()); };
    const TRect name = grid->CellRect(1, 0);
    const int titleY = name.Top - 5;
    QTest::mouseClick(grid->Widget(), Qt::LeftButton, {}, QPoint(name.Left + 10, titleY));
    EXPECT_EQ(clicked, (std::vector<std::string>{"NAME"}));

    QWidget* view = grid->Widget();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(name.Right, titleY));
    QMouseEvent drag(QEvent::MouseMove, QPointF(name.Right + 30, titleY),
                     view->mapToGlobal(QPointF(name.Right + 30, titleY)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(name.Right + 30, titleY));
    EXPECT_EQ(grid->Columns()[1].Width(), 150);
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(DBGridTest, KeysMoveTheCurrentRecordAndTheSelectedColumn) {
    grid->SetFocus();
    SendKey(VK_DOWN);
    SendKey(VK_DOWN);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    SendKey(VK_UP);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Luva");
    EXPECT_EQ(scrolls, 3);
    SendKey(VK_RIGHT);
    SendKey(VK_TAB);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(grid->SelectedField(), &items->FieldByName("QTY"));
    SendKey(VK_TAB); // from the last column to the first one of the next row
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    grid->Columns()[1].SetVisible(false);
    SendKey(VK_RIGHT);
    EXPECT_EQ(grid->SelectedIndex(), 2) << "hidden columns are skipped";
}

// What a screen reader reads of the grid, through Qt's accessibility API: a table of the shown
// columns with their titles as headers, a row per record read, each cell's text as drawn, the
// current record as the selected row and the current cell as the focused child, which the
// keys move.
TEST_F(DBGridTest, AScreenReaderReadsTheGridAsATable) {
    grid->Columns()[2].SetVisible(false);
    grid->SetFocus();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(grid->Widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Table);
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 2) << "the hidden column is not read";
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnDescription(0).toStdString(), "ID");
    EXPECT_EQ(table->columnDescription(1).toStdString(), "Nome");

    const auto texto = [&](int row, int column) {
        QAccessibleInterface* cell = table->cellAt(row, column);
        return cell != nullptr ? cell->text(QAccessible::Name).toStdString() : "(none)";
    };
    EXPECT_EQ(texto(0, 1), "Parafuso");
    EXPECT_EQ(texto(2, 1), "Óleo");
    EXPECT_EQ(texto(1, 0), "2");
    QAccessibleInterface* oleo = table->cellAt(2, 1);
    EXPECT_EQ(oleo->role(), QAccessible::Cell);
    QAccessibleTableCellInterface* cell = oleo->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->columnHeaderCells().size(), 1);
    EXPECT_EQ(cell->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(cell->columnHeaderCells()[0]->text(QAccessible::Name).toStdString(), "Nome");
    EXPECT_EQ(cell->table(), view);
    EXPECT_EQ(view->indexOfChild(oleo), 3 * 2 + 1) << "the title row comes first";
    EXPECT_EQ(view->child(3 * 2 + 1), oleo);
    const QRect onScreen = oleo->rect();
    const TRect drawn = grid->CellRect(1, 2);
    EXPECT_EQ(onScreen.topLeft(), grid->Widget()->mapToGlobal(QPoint(drawn.Left, drawn.Top)));
    EXPECT_EQ(view->childAt(onScreen.center().x(), onScreen.center().y()), oleo);

    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    EXPECT_TRUE(view->focusChild()->state().focused);
    EXPECT_EQ(view->focusChild(), table->cellAt(0, 0));

    SendKey(VK_DOWN);
    SendKey(VK_RIGHT);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Luva");
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(view->focusChild(), table->cellAt(1, 1));
    EXPECT_FALSE(table->cellAt(0, 0)->state().focused);
    EXPECT_TRUE(table->cellAt(1, 1)->state().focused);

    // A screen reader may make a row current, as a click does.
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    EXPECT_FALSE(table->selectRow(3));
}

// Rows the user selected read as selected besides the current one; a check-box column reads
// the words its state stands for; rows read later join the table.
TEST_F(DBGridTest, SelectedRowsAndCheckBoxesAsAScreenReaderReadsThem) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect, dgRowSelect});
    ClickCell(1, 0);
    ClickCell(1, 2, Qt::ControlModifier);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid->Widget())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 2}));
    EXPECT_TRUE(table->cellAt(0, 1)->state().selected);
    EXPECT_FALSE(table->cellAt(1, 1)->state().selected);
    EXPECT_EQ(table->selectedCellCount(), 2 * 3);
}

TEST_F(DBGridTest, TypingInACellEditsItAndLeavingTheCellWritesTheField) {
    grid->SetFocus();
    grid->SetSelectedIndex(1);
    testing::TypeText("P"); // the first character opens the editor, which takes the rest
    testing::TypeText("rego");
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(items->State(), db::dsEdit);
    SendKey(VK_TAB);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Prego");
    SendKey(VK_DOWN); // leaving the row posts it
    EXPECT_EQ(items->State(), db::dsBrowse);
    EXPECT_EQ(items->RowValue(0, 1).AsString(), "Prego");

    grid->SetSelectedIndex(2);
    testing::TypeText("9");
    SendKey(VK_ESCAPE); // the editor goes, nothing written
    EXPECT_FALSE(grid->EditorMode());
    SendKey(VK_ESCAPE); // the record's edit is cancelled
    EXPECT_EQ(items->State(), db::dsBrowse);
    EXPECT_EQ(items->FieldByName("QTY").AsFloat(), 2);

    grid->SetReadOnly(true);
    testing::TypeText("x");
    EXPECT_FALSE(grid->EditorMode()) << "a read-only grid edits nothing";
}

TEST_F(DBGridTest, WithoutColumnsOfItsOwnTheGridShowsEveryVisibleField) {
    grid->Columns().Clear();
    items->Close();
    items->Open();
    ASSERT_EQ(grid->Columns().Count(), 7);
    EXPECT_TRUE(grid->Columns().AreDefault());
    EXPECT_EQ(grid->Columns()[1].TitleCaption(), "NAME");
    EXPECT_EQ(grid->Columns()[2].Alignment(), taRightJustify) << "numbers are right-aligned";
    grid->Columns()[6].SetVisible(false);
    items->Close();
    items->Open();
    EXPECT_FALSE(grid->Columns()[6].Visible()) << "reopened on the same fields";
    grid->Columns().Add().SetFieldName("NAME");
    EXPECT_EQ(grid->Columns().Count(), 1) << "a column of the screen's own replaces them";
}

TEST_F(DBGridTest, AColumnWithoutAWidthOfItsOwnFitsItsFieldOrItsTitle) {
    const QFontMetrics metrics(ToQFont(grid->Font()));
    const QFontMetrics titleMetrics(ToQFont(grid->TitleFont()));
    EXPECT_GT(grid->Columns()[0].Width(), metrics.horizontalAdvance("9999999999"))
        << "a number's ten digits";
    const std::string title = "Quantidade em estoque no almoxarifado central";
    grid->Columns()[2].SetTitleCaption(title);
    items->Close();
    items->Open();
    EXPECT_GT(grid->Columns()[2].Width(),
              titleMetrics.horizontalAdvance(QString::fromStdString(title)));
    EXPECT_EQ(grid->Columns()[1].Width(), 120) << "the width the screen set";
    grid->Columns()[2].SetWidth(40);
    items->Close();
    items->Open();
    EXPECT_EQ(grid->Columns()[2].Width(), 40);
}

TEST_F(DBGridTest, ALargerFontIsMeasuredAgainForRowsTitlesAndFittedWidths) {
    const int rowHeight = grid->RowHeight();
    const int digits = grid->Columns()[0].Width();
    const std::string title = "Quantidade em estoque no almoxarifado central";
    grid->Columns()[2].SetTitleCaption(title);
    items->Close();
    items->Open();
    const int titled = grid->Columns()[2].Width();
    grid->Font().SetSize(grid->Font().Size() * 2);
    grid->TitleFont().SetSize(grid->TitleFont().Size() * 2);
    items->Close();
    items->Open();
    EXPECT_GT(grid->RowHeight(), rowHeight);
    EXPECT_GT(grid->Columns()[0].Width(), digits) << "a number's digits in the larger font";
    EXPECT_GT(grid->Columns()[2].Width(), titled) << "the title in the larger font";
    const QFontMetrics titleMetrics(ToQFont(grid->TitleFont()));
    EXPECT_GT(grid->Columns()[2].Width(),
              titleMetrics.horizontalAdvance(QString::fromStdString(title)));
}

TEST_F(DBGridTest, AFailingDrawingHandlerIsReportedOnceAndTheCellsStillShow) {
    grid->OnDrawColumnCell = [&](TObject*, const TRect&, int, TColumn&, TGridDrawState) {
        throw EConvertError("cor desconhecida");
    };
    Scripted().ExpectBox(mrOk);
    grid->Widget()->grab();
    grid->Widget()->grab();
    testing::ProcessEvents();
    ASSERT_EQ(Scripted().Boxes().size(), 1u);
    EXPECT_EQ(Scripted().Boxes()[0].Text, "cor desconhecida");
}

TEST_F(DBGridTest, ADoubleClickFiresTheGridsEventAndTheGridsMenuIsItsOwn) {
    int doubleClicks = 0;
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    testing::DoubleClick(*grid);
    EXPECT_EQ(doubleClicks, 1);
    auto* menu = NewComponent<TPopupMenu>(form.get(), "PopupMenu1");
    int runs = 0;
    NewMenuItem(form.get(), "Executar1", menu->Items(), "Executar", VK_F9)->OnClick =
        [&](TObject*) { ++runs; };
    grid->SetPopupMenu(menu);
    grid->SetFocus();
    SendKey(VK_F9);
    EXPECT_EQ(runs, 1);
}

TEST_F(DBGridTest, TheGridLetsGoWhenItsDatasetOrDataSourceGoes) {
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    ClickCell(1, 1);
    items.reset();
    EXPECT_EQ(grid->DataSet(), nullptr);
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
    grid->Widget()->grab();
    source.reset();
    EXPECT_EQ(grid->DataSource(), nullptr);
    grid->Widget()->grab();
}

class LazyGridTest : public DBGridTest {
protected:
    static constexpr int kRows = 100000;
    void SetUp() override {
        DBGridTest::SetUp();
        database.Exec("CREATE TABLE BIG (N NUMBER PRIMARY KEY, TEXTO VARCHAR2(30));"
                      "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " +
                      std::to_string(kRows) + ") INSERT INTO BIG SELECT X, 'linha ' || X FROM C;");
        big.SetDatabaseName("Data_Base");
        big.SQL().SetText("SELECT N, TEXTO FROM BIG ORDER BY N");
        bigSource.SetDataSet(&big);
        grid->Columns().Clear();
        grid->SetDataSource(&bigSource);
        big.Open();
        testing::ProcessEvents();
        grid->Widget()->grab();
    }
    void TearDown() override {
        big.Close();
        DBGridTest::TearDown();
    }
    db::TQuery big;
    db::TDataSource bigSource;
};

TEST_F(LazyGridTest, AGridOverAHundredThousandRowsReadsOnlyWhatItShows) {
    const int shown = grid->VisibleRowCount();
    ASSERT_GT(shown, 5);
    EXPECT_LE(big.FetchedRowCount(), shown + 2);
    EXPECT_FALSE(big.AllRowsFetched());

    grid->SetFocus();
    SendKey(VK_NEXT);
    SendKey(VK_NEXT);
    grid->Widget()->grab();
    EXPECT_EQ(big.RecNo(), 2 * shown + 1);
    EXPECT_LE(big.FetchedRowCount(), 3 * shown + 2);
    EXPECT_EQ(grid->TopRow(), big.RecNo() - shown);

    SendKey(VK_END, {ssCtrl});
    EXPECT_TRUE(big.AllRowsFetched());
    EXPECT_EQ(big.FieldByName("N").AsInteger(), kRows);
}

} // namespace
} // namespace korvu::ui
