// The grid suite's table view in its grid control: footer summaries in the workstation's
// number format, check-box columns posted at once, column widths shared or fitted to the
// content, cell drawing, bands, and the data controller's focused record.

#include "DataFormTest.h"

#include "platform/db/field/TField.h"
#include "platform/ui/grids/GridTexts.h"
#include "platform/ui/grids/TGrid.h"
#include "platform/ui/grids/TGridBandedTableView.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

namespace korvu::ui {
namespace {

// Runs a table view inside a grid control on a dataset and checks both directions: records become
// cells, footers and pictures, and clicks, keys and deletions go back to the dataset. The fixture
// creates the ID, NAME and QTY columns in that order, so they are columns 0, 1 and 2 wherever a
// test passes an index. Each test opens the dataset itself, and those that click or measure cells
// show the form first so that the cells have their places. The test of the grid's texts stands
// apart: it needs no form and works on a table of texts common to the whole program.
class TableViewTest : public DataFormTest {
protected:
    void SetUp() override {
        DataFormTest::SetUp();
        grid = NewControl<TGrid>(form.get(), "cxGrid1", form.get());
        grid->SetAlign(alClient);
        view = NewComponent<TGridTableView>(form.get(), "cxGrid1DBTableView1");
        grid->SetView(view);
        view->SetDataSource(source.get());
        // The addresses of the created columns are kept, so a column must stay where it is when a
        // test adds further ones.
        id = &AddColumn("ID", "Código", 60);
        name = &AddColumn("NAME", "Nome", 140);
        qty = &AddColumn("QTY", "Quantidade", 100);
    }

    TGridColumn& AddColumn(const std::string& field, const std::string& caption, int width) {
        TGridColumn& column = view->CreateColumn("cxGrid1DBTableView1" + field);
        column.SetFieldName(field);
        column.SetCaption(caption);
        column.SetWidth(width);
        column.SetHeaderAlignment(taCenter);
        return column;
    }

    void ClickCell(int column, int row) {
        const TRect cell = grid->CellRect(column, row);
        // A cell that is not shown has an empty rectangle. The assertion leaves only this helper,
        // and the calling test goes on with its next line.
        ASSERT_GT(cell.Width(), 0);
        QTest::mouseClick(grid->Widget(), Qt::LeftButton, {},
                          QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    }

    TGrid* grid = nullptr;
    TGridTableView* view = nullptr;
    TGridColumn* id = nullptr;
    TGridColumn* name = nullptr;
    TGridColumn* qty = nullptr;
};

TEST_F(TableViewTest, TheFooterCountsAndSumsInTheWorkstationsNumberFormat) {
    // Adds the IDs 4 to 1234, which is 1231 rows. With the three already there the count is 1234,
    // large enough to need a thousands separator.
    database.Exec("WITH RECURSIVE C(X) AS (SELECT 4 UNION ALL SELECT X + 1 FROM C WHERE X < 1234)"
                  " INSERT INTO ITEM (ID, NAME, QTY) SELECT X, 'item ' || X, 1 FROM C;");
    view->SetFooter(true);
    view->AddFooterSummary(*id, skCount, "Total:,0");
    // The part after the semicolon formats negative sums. The leading space of the first part
    // takes the place of the minus sign.
    view->AddFooterSummary(*qty, skSum, " ,0.00;- ,0.00");
    items->Open();
    EXPECT_EQ(view->FooterText(0), "Total:1.234");
    // 1231 + 1234.5 + 2 = 2467.5, written with a dot for thousands and a decimal comma.
    EXPECT_EQ(view->FooterText(2), " 2.467,50") << "1231 ones, 1234,5 and 2; Null skipped";
    EXPECT_EQ(view->FooterText(1), "") << "no summary under the name";

    items->Edit();
    // The current record held 1234.5, so the sum becomes 1231 + 2 - 5000 = -3767 although nothing
    // has been posted yet.
    items->FieldByName("QTY").SetAsFloat(-5000);
    EXPECT_EQ(view->FooterText(2), "- 3.767,00") << "the edited value counts at once";
    items->Cancel();
    items->Close();
    // A closed dataset gives an empty footer, not a count of zero.
    EXPECT_EQ(view->FooterText(0), "");
}

TEST_F(TableViewTest, ACheckBoxColumnWritesItsValuesAndPostsAtOnce) {
    TGridColumn& flag = AddColumn("FLAG", "Envia", 50);
    flag.SetCheckBox("1", "0");
    // Each toggle is posted without leaving the record, which is why the dataset is back in browse
    // state right after the click.
    flag.SetImmediatePost(true);
    id->SetReadOnly(true);
    int posts = 0;
    items->AfterPost = [&](db::TDataSet&) { ++posts; };
    items->Open();
    testing::ShowAndActivate(*form);

    ClickCell(3, 1); // Luva: 0 -> 1
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "1");
    EXPECT_EQ(items->State(), db::dsBrowse);
    EXPECT_EQ(posts, 1);
    grid->SetFocus();
    // Space acts on the cell that the click left focused, so the same record goes back to 0.
    testing::SendKey(VK_SPACE); // and back
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "0");
    // Null counts as not checked, so the first toggle writes the checked value.
    ClickCell(3, 2); // Óleo: Null -> 1
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "1");
    EXPECT_EQ(posts, 3);
    items->ApplyUpdates();
    EXPECT_EQ(Stored("FLAG", 2), "0");
    EXPECT_EQ(Stored("FLAG", 3), "1");

    view->SetEditing(false);
    // The first record already holds 1; had the click still toggled, the value would now be 0.
    ClickCell(3, 0);
    EXPECT_EQ(items->FieldByName("FLAG").AsString(), "1") << "a view that does not edit";
}

TEST_F(TableViewTest, ColumnsShareTheWidthOrFitTheirContent) {
    items->Open();
    testing::ShowAndActivate(*form);
    view->SetColumnAutoWidth(true);
    const TRect first = grid->CellRect(0, 0);
    const TRect last = grid->CellRect(2, 0);
    EXPECT_GT(last.Right, grid->Width() - 8) << "the last column reaches the right edge";
    // Sharing the width keeps the proportions of the widths that were set, 60 to 100 here. The
    // tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(static_cast<double>(first.Width()) / last.Width(), 60.0 / 100.0, 0.05);

    view->SetColumnAutoWidth(false);
    // Far too narrow on purpose, so the best fit has to widen the column.
    name->SetWidth(10);
    view->ApplyBestFit();
    const QFontMetrics metrics(ToQFont(grid->Font()));
    EXPECT_GE(name->Width(), metrics.horizontalAdvance("Parafuso"));
    // The upper bound shows that the width follows the text and is not just generous. For the
    // quantity column it is the caption that sets the least width, so headers count too.
    EXPECT_LT(name->Width(), metrics.horizontalAdvance("Parafuso") + 40);
    EXPECT_GE(qty->Width(), metrics.horizontalAdvance("Quantidade"));
}

TEST_F(TableViewTest, ACellDrawingHandlerColoursRowsAndCanDrawItself) {
    items->Open();
    testing::ShowAndActivate(*form);
    std::vector<int> rows;
    // Set after the form is shown, so the rows recorded come from the grab below.
    view->OnCustomDrawCell = [&](TGridTableView&, TGridCanvas& canvas,
                                 const TGridCellViewInfo& info, bool& done) {
        // The handler runs for every cell; noting the row at one column alone lists each row once.
        if (info.Column == id)
            rows.push_back(info.RecordIndex);
        // While a cell is drawn the dataset's fields give the values of that cell's row, not those
        // of the focused record.
        if (items->FieldByName("FLAG").AsString() == "0") {
            canvas.SetBrushColor(RGB(10, 36, 106));
            canvas.Font().SetColor(clWhite);
        }
        if (info.Column == qty && info.Text().empty()) {
            canvas.SetBrushColor(clRed);
            canvas.FillRect(info.Bounds);
            // Tells the view that the cell is finished; otherwise it would go on with its own
            // drawing.
            done = true;
        }
    };
    const QImage picture = grid->Widget()->grab().toImage();
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    const TRect luva = grid->CellRect(1, 1);
    // One pixel inside the corner shows the background, clear of the text.
    EXPECT_EQ(picture.pixelColor(luva.Left + 1, luva.Top + 1), QColor(10, 36, 106));
    const TRect empty = grid->CellRect(2, 2);
    EXPECT_EQ(picture.pixelColor(empty.Left + 1, empty.Top + 1), QColor(Qt::red));
}

TEST_F(TableViewTest, TheDataControllerMovesAndDeletesTheFocusedRecord) {
    items->Open();
    EXPECT_EQ(view->FocusedRecordIndex(), 0);
    view->SetFocusedRecordIndex(2);
    EXPECT_EQ(items->FieldByName("NAME").AsString(), "Óleo");
    view->DeleteFocused();
    EXPECT_EQ(view->RecordCount(), 2);
    // The record that is current after the deletion is an untouched one, not the deleted one.
    EXPECT_EQ(items->UpdateStatus(), db::usUnmodified);
    items->ApplyUpdates();
    EXPECT_EQ(database.Scalar("SELECT COUNT(*) FROM ITEM"), "2");
    // Field names are matched without regard to case.
    EXPECT_EQ(view->ColumnByFieldName("qty"), qty);
}

TEST_F(TableViewTest, ABandedViewShowsTheColumnsOfItsVisibleBands) {
    auto* banded = NewComponent<TGridBandedTableView>(form.get(), "cxGrid1DBBandedTableView1");
    banded->SetDataSource(source.get());
    const int main = banded->AddBand("Item");
    const int amounts = banded->AddBand("Quantidades");
    for (const char* field : {"ID", "NAME", "QTY"}) {
        TGridColumn& column = banded->CreateColumn(field);
        column.SetFieldName(field);
        // The conversion to a string makes this compare the text; two char pointers would compare
        // addresses.
        column.SetBandIndex(std::string(field) == "QTY" ? amounts : main);
    }
    grid->SetView(banded);
    // A grid holds one view at a time, so setting the banded one detaches the fixture's view.
    EXPECT_EQ(view->Grid(), nullptr);
    items->Open();
    testing::ShowAndActivate(*form);
    EXPECT_GT(grid->CellRect(2, 0).Width(), 0);
    banded->SetBandVisible(amounts, false);
    EXPECT_FALSE(banded->ColumnShown(2));
    // The column keeps its index when its band is hidden and only its rectangle becomes empty, so
    // the other indexes do not shift.
    EXPECT_EQ(grid->CellRect(2, 0).Width(), 0);
    EXPECT_GT(grid->CellRect(1, 0).Width(), 0);
}

TEST_F(TableViewTest, PictureOfAListWithFooterAndOfAnEmptyOne) {
    view->SetFooter(true);
    view->SetIndicator(true);
    view->AddFooterSummary(*id, skCount, "Total:,0");
    view->AddFooterSummary(*qty, skSum, " ,0.00;- ,0.00");
    items->Open();
    items->FieldByName("QTY").SetDisplayFormat("###,##0.00");
    testing::ShowAndActivate(*form);
    testing::SavePng(*form, "tableview_footer");

    view->SetGroupByBox(true);
    items->Close();
    // The condition is never true, so the query returns the columns without a single row.
    items->SQL().SetText("SELECT ID, NAME, QTY FROM ITEM WHERE 1 = 0");
    items->Open();
    testing::SavePng(*form, "tableview_empty");
    EXPECT_EQ(GridText("GridNoDataInfoText"), "<Sem dados para exibir>");
}

TEST_F(TableViewTest, AnEmptyCaptionStaysEmptyAndANewRecordStartsAtItsFirstCell) {
    TGridColumn& tick = AddColumn("FLAG", "", 40);
    TGridColumn& plain = view->CreateColumn();
    plain.SetFieldName("NAME");
    view->SetFocusFirstCellOnNewRecord(true);
    items->Open();
    items->FieldByName("NAME").SetDisplayLabel("Descrição");
    // A caption set to the empty string is kept, while a column whose caption was never set
    // follows the field's display label.
    EXPECT_EQ(tick.Caption(), "");
    EXPECT_EQ(plain.Caption(), "Descrição");
    testing::ShowAndActivate(*form);
    // Starts away from the first cell, so that Append has to move the selection.
    grid->SetSelectedIndex(2);
    items->Append();
    EXPECT_EQ(grid->SelectedIndex(), 0);
}

TEST_F(TableViewTest, TheViewAndItsGridMayBeFreedInEitherOrder) {
    int viewClicks = 0;
    view->OnDblClick = [&](TObject*) { ++viewClicks; };
    items->Open();
    testing::ShowAndActivate(*form);
    testing::DoubleClick(*grid);
    EXPECT_EQ(viewClicks, 1);
    view->Free();
    EXPECT_EQ(grid->View(), nullptr);
    // Painting must cope with a grid that has lost its view.
    grid->Widget()->grab();

    auto* other = NewComponent<TGridTableView>(form.get(), "cxGrid1DBTableView2");
    other->SetDataSource(source.get());
    grid->SetView(other);
    grid->Free();
    EXPECT_EQ(other->Grid(), nullptr);
    // The freed grid has let go of the view, but the view is still bound to the data source and
    // has to follow the move alone.
    items->Next(); // the view's rows follow the dataset with no grid to tell
    other->SetFooter(true);
}

TEST(GridTexts, TheLocalizerCanReplaceEveryBuiltInText) {
    const std::vector<std::string> names = GridTextNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        SetGridText(name, "[" + name + "]");
    // The lookup ignores case, while the replaced text shows the name as the list spells it.
    EXPECT_EQ(GridText("dateedittoday"), "[DateEditToday]");
    // The replaced texts would otherwise stay in force for whatever runs later in the same
    // process.
    ResetGridTexts();
    EXPECT_EQ(GridText("DateEditToday"), "Hoje");
    EXPECT_EQ(DefaultGridText("GridCheckChecked"), "Verdadeiro");
    EXPECT_THROW(SetGridText("NoSuchText", "x"), EInvalidOperation);
}

} // namespace
} // namespace korvu::ui
