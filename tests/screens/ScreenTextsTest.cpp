// Every caption and column title of every screen fits the control that shows it, in the fonts
// the screens are drawn with, no captioned control covers another and no control reaches out of
// its parent: on the demo database in write-off mode, where every control of the list is shown,
// and once more on the list after F9, which narrows it to 800 pixels in that mode.

#include "platform/db/dataset/TQuery.h"
#include "platform/ui/Components.h"
#include "platform/ui/core/TFont.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "requisitions/U_Solicitacao_Compra2_Novo.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/StatementCatalog.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvu {
namespace {

using namespace ui;

// A text that does not fit, or a control that covers another.
struct Fault {
    std::string where;
    std::string what;
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
    return out << fault.where << ": " << fault.what;
}

std::string Where(const std::string& screen, const TControl& control) {
    return screen + "." + control.Name();
}

void MeasureTitles(const std::string& screen, TCustomDataGrid& grid, std::vector<Fault>& faults) {
    const QFontMetrics metrics(ToQFont(grid.TitleFont()));
    GridModel* model = grid.Model();
    for (int column = 0; model != nullptr && column < model->ColumnCount(); ++column) {
        const std::string title = model->ColumnAt(column).Title();
        const int needed = metrics.horizontalAdvance(QString::fromStdString(title));
        const int room = grid.TitleTextWidth(column);
        if (needed > room)
            faults.push_back({Where(screen, grid) + " \"" + title + "\"",
                              std::to_string(needed) + " px in " + std::to_string(room)});
    }
}

// A control with a caption needs the width Qt asks to show it whole.
void MeasureCaption(const std::string& screen, TControl& control, std::vector<Fault>& faults) {
    const QWidget* widget = control.Widget();
    if (control.Caption().empty() || widget == nullptr)
        return;
    // A flat speed button draws its caption without a frame: it needs the text and a little
    // room either side, not the minimum size Qt's tool button asks for.
    const int needed = dynamic_cast<const TSpeedButton*>(&control) != nullptr
                           ? QFontMetrics(widget->font())
                                     .horizontalAdvance(QString::fromStdString(control.Caption())) +
                                 4
                           : widget->sizeHint().width();
    if (needed > control.Width())
        faults.push_back({Where(screen, control) + " \"" + control.Caption() + "\"",
                          std::to_string(needed) + " px in " + std::to_string(control.Width())});
}

bool Covers(const TControl& a, const TControl& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
           a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

// Shown captioned controls keep clear of the shown controls beside them.
void MeasureNeighbours(const std::string& screen, TWinControl& parent, std::vector<Fault>& faults) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& control = *parent.Controls(i);
        if (control.Caption().empty() || !control.Visible())
            continue;
        for (int j = 0; j < parent.ControlCount(); ++j) {
            const TControl& other = *parent.Controls(j);
            if (j != i && other.Visible() && Covers(control, other))
                faults.push_back({Where(screen, control), "covers " + other.Name()});
        }
    }
}

// Shown controls lie within their parent's client area: what reaches out of it is cut off.
void MeasureRoom(const std::string& screen, TWinControl& parent, std::vector<Fault>& faults) {
    if (!parent.Showing())
        return; // a page not shown is laid out when it is
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl& control = *parent.Controls(i);
        if (!control.Visible())
            continue;
        const int right = control.Left() + control.Width();
        const int bottom = control.Top() + control.Height();
        if (control.Left() < 0 || control.Top() < 0 || right > parent.ClientWidth() ||
            bottom > parent.ClientHeight())
            faults.push_back(
                {Where(screen, control), "reaches " + std::to_string(right) + "x" +
                                             std::to_string(bottom) + " in " + parent.Name() +
                                             " of " + std::to_string(parent.ClientWidth()) + "x" +
                                             std::to_string(parent.ClientHeight())});
    }
}

void Measure(const std::string& screen, TControl& control, std::vector<Fault>& faults) {
    if (auto* grid = dynamic_cast<TCustomDataGrid*>(&control))
        MeasureTitles(screen, *grid, faults);
    else
        MeasureCaption(screen, control, faults);
    if (auto* parent = dynamic_cast<TWinControl*>(&control)) {
        MeasureNeighbours(screen, *parent, faults);
        MeasureRoom(screen, *parent, faults);
        for (int i = 0; i < parent->ControlCount(); ++i)
            Measure(screen, *parent->Controls(i), faults);
    }
}

class ScreenTextsTest : public ui::testing::UiTest {
protected:
    korvu::testing::TestDatabase database{korvu::testing::TestDatabaseOptions::Demo()};
};

TEST_F(ScreenTextsTest, EveryCaptionAndTitleFitsItsControl) {
    db::TQuery company;
    company.SetDatabaseName("Data_Base");
    company.SQL().Add("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:EMPRESA); END;");
    company.ParamByName("EMPRESA").SetAsInteger(1);
    company.ExecSQL();

    // The record screens edit the row of a requisition list: one is open behind them all.
    ComponentPtr<TF_Solicitacao_Compra2_Novo> list(Create<TF_Solicitacao_Compra2_Novo>(nullptr));
    ui::testing::ShowAndActivate(*list);
    ASSERT_FALSE(korvu::testing::Screens().empty());
    for (const korvu::testing::Screen& screen : korvu::testing::Screens()) {
        ComponentPtr<TComponent> made(screen.create(list.get()));
        auto* form = dynamic_cast<TCustomForm*>(made.get());
        ASSERT_NE(form, nullptr) << screen.name;
        ui::testing::ShowAndActivate(*form);
        std::vector<Fault> faults;
        Measure(screen.name, *form, faults);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
        form->Close();
    }
}

TEST_F(ScreenTextsTest, TheWriteOffListFitsTheWidthItsQueryRunSets) {
    ComponentPtr<TF_Solicitacao_Compra2_Novo> list(Create<TF_Solicitacao_Compra2_Novo>(nullptr));
    ui::testing::ShowAndActivate(*list);
    ASSERT_TRUE(list->b_LimparSolicitacoes->Visible()) << "the demo runs in write-off mode";
    list->DBGrid1->SetFocus();
    ui::testing::SendKey(VK_F9);
    ASSERT_EQ(list->Width(), 800);
    std::vector<Fault> faults;
    Measure("TF_Solicitacao_Compra2_Novo", *list, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

} // namespace
} // namespace korvu
