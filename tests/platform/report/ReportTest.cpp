// The report model: page geometry, where the add-printable operation puts printables, where a
// printable lands in its band, how a line too wide for its printable is printed, and how rows
// are laid out on pages.

#include "platform/report/PrintContext.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TReportBand.h"
#include "tests/platform/report/ReportFixture.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace korvu::report::testing {
namespace {

TEST(ReportPage, BandsSpanThePaperBetweenTheMargins) {
    struct Case {
        TPrinterOrientation orientation;
        double left, top, right, bottom;
        int bandLeft, bandTop, bandWidth, bandBottom;
    };
    const Case cases[] = {
        {poPortrait, 10, 10, 10, 10, 38, 38, 718, 1085},
        {poLandscape, 10, 10, 10, 10, 38, 38, 1047, 756},
        {poPortrait, 6.35, 6.35, 6.35, 19.05, 24, 24, 746, 1051},
    };
    for (const Case& c : cases) {
        TReportPage page;
        page.SetOrientation(c.orientation);
        page.SetMargins(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(page.BandLeft(), c.bandLeft);
        EXPECT_EQ(page.BandTop(), c.bandTop);
        EXPECT_EQ(page.BandWidth(), c.bandWidth);
        EXPECT_EQ(page.BandBottom(), c.bandBottom);
    }
}

/// Exposes where a label lands in its band.
class PlacedLabel : public TReportLabel {
public:
    using TReportLabel::TReportLabel;
    QRectF Placed(int bandWidth, double contentWidth) const {
        TPrintContext context;
        context.BandWidth = bandWidth;
        return PlacedRect(context, contentWidth, Height());
    }
};

TEST_F(ReportTest, AddPrintablePlacesEachNewOneTenPixelsRightOfTheRightmost) {
    auto* band = ui::Create<TReportBand>(report.get());
    band->SetReport(report.get());
    int lefts[3] = {};
    const int widths[3] = {100, 200, 150};
    for (int i = 0; i < 3; ++i) {
        auto* label = band->AddPrintable<TReportLabel>();
        lefts[i] = label->Left();
        label->SetWidth(widths[i]);
    }
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[1], 110);
    EXPECT_EQ(lefts[2], 320);
    // The rightmost counts, not the last added; a freed printable leaves its band.
    band->Printables(1)->Free();
    EXPECT_EQ(band->PrintableCount(), 2);
    EXPECT_EQ(band->NextPrintableLeft(), 480);
}

TEST_F(ReportTest, PrintablesLandWhereAlignmentAutoSizeAndBandAlignmentSay) {
    struct Case {
        ui::TAlignment alignment;
        bool autoSize;
        bool alignToBand;
        double left, width;
    };
    // Left 100, width 60 on a band 718 wide; the content is 40 wide.
    const Case cases[] = {
        {ui::taLeftJustify, false, false, 100, 60}, {ui::taLeftJustify, true, false, 100, 40},
        {ui::taRightJustify, true, false, 120, 40}, {ui::taCenter, true, false, 110, 40},
        {ui::taRightJustify, false, true, 658, 60}, {ui::taCenter, false, true, 329, 60},
        {ui::taLeftJustify, false, true, 0, 60},
    };
    auto* label = ui::Create<PlacedLabel>(report.get());
    label->SetBounds(100, 4, 60, 17);
    for (const Case& c : cases) {
        label->SetAlignment(c.alignment);
        label->SetAutoSize(c.autoSize);
        label->SetAlignToBand(c.alignToBand);
        const QRectF placed = label->Placed(718, 40);
        EXPECT_EQ(placed.left(), c.left) << c.alignment << c.autoSize << c.alignToBand;
        EXPECT_EQ(placed.width(), c.width) << c.alignment << c.autoSize << c.alignToBand;
    }
}

/// The runs of dark pixels along row `y` and the right end of the last one (-1: none).
std::pair<int, int> InkRuns(const QImage& image, int y) {
    int runs = 0;
    int right = -1;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool ink = qGray(image.pixel(x, y)) < 128;
        runs += ink && !inRun ? 1 : 0;
        right = ink ? x : right;
        inRun = ink;
    }
    return {runs, right};
}

TEST_F(ReportTest, ALineWiderThanItsPrintableIsCondensedToFitAndCutOnlyWhenFarTooWide) {
    // Ten strokes: each one printed whole is a run of ink across the middle of the line.
    auto* label = ui::Create<TReportLabel>(report.get());
    label->SetCaption("l l l l l l l l l l");
    label->SetAutoSize(false);
    label->Font().SetPixelHeight(20);
    label->Font().SetStyle({ui::fsBold});
    label->SetBounds(0, 0, 0, 24);
    const double natural = QFontMetricsF(ReportQFont(label->EffectiveFont()))
                               .horizontalAdvance(QString::fromStdString(label->Caption()));
    const struct {
        double share; // of the natural width
        bool whole;   // every stroke printed
        bool fills;   // the line reaches the printable's right edge
    } cases[] = {{1.2, true, false}, {0.8, true, true}, {0.5, false, true}};
    for (const auto& c : cases) {
        label->SetWidth(static_cast<int>(natural * c.share));
        QImage image(static_cast<int>(natural) + 20, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TPrintContext context;
        context.Painter = &painter;
        label->BeginPrint();
        label->Print(context, QPointF(0, 0));
        painter.end();
        const auto [runs, right] = InkRuns(image, 12);
        EXPECT_EQ(runs == 10, c.whole) << c.share << ": " << runs << " strokes";
        EXPECT_LT(right, label->Width()) << c.share;
        EXPECT_EQ(right > label->Width() - 6, c.fills) << c.share << ": ends at " << right;
    }
}

TEST_F(ReportTest, PrintablesFollowTheirBandsFontUntilTheyChangeTheirOwn) {
    EXPECT_EQ(nome->EffectiveFont().Name(), "Arial");
    EXPECT_EQ(nome->EffectiveFont().Size(), 10);
    detail->Font().SetPixelHeight(12);
    EXPECT_EQ(nome->EffectiveFont().PixelHeight(), 12);
    nome->Font().SetStyle({ui::fsBold});
    EXPECT_FALSE(nome->ParentFont());
    EXPECT_EQ(nome->EffectiveFont().PixelHeight(), 12);
    EXPECT_TRUE(nome->EffectiveFont().Style().Contains(ui::fsBold));
    EXPECT_FALSE(obs->EffectiveFont().Style().Contains(ui::fsBold));
}

TEST_F(ReportTest, PagesTakeTheRowsThatFitAboveTheFooter) {
    FillRows(100);
    OpenRows();
    ReportRun run(*report);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.Paginate(), (std::vector<int>{0, kRowsPerPage, 2 * kRowsPerPage}));
}

TEST_F(ReportTest, AReportWithoutRowsPrintsItsFrameOrNothing) {
    OpenRows();
    ReportRun run(*report);
    ASSERT_TRUE(run.Begin());
    EXPECT_EQ(run.Paginate(), std::vector<int>{0});
    report->SetPrintIfEmpty(false);
    EXPECT_TRUE(run.Paginate().empty());
    // A closed data set has no rows either.
    query.Close();
    report->SetPrintIfEmpty(true);
    EXPECT_EQ(run.Paginate(), std::vector<int>{0});
}

TEST_F(ReportTest, AStretchingNoteGrowsItsRowAndARowTallerThanAPageTakesAPageOfItsOwn) {
    std::string note;
    for (int i = 0; i < 80; ++i)
        note += "palavra" + std::to_string(i) + " ";
    FillRows(10, note);
    OpenRows();
    obs->SetWordWrap(true);
    const auto pages = [this] {
        ReportRun run(*report);
        EXPECT_TRUE(run.Begin());
        return run.Paginate();
    };
    EXPECT_EQ(pages(), std::vector<int>{0}) << "without Stretch the note is cut";
    obs->SetStretch(true);
    const std::vector<int> stretched = pages();
    EXPECT_GT(stretched.size(), 1u);
    EXPECT_LT(stretched.size(), 10u) << "several stretched rows still share a page";
    // So narrow that every row needs more than a page: one row per page, cut at its end.
    obs->SetWidth(20);
    EXPECT_EQ(pages(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ReportTest, RowsAreReadWithoutMovingTheCurrentRecordOrFiringScrollEvents) {
    FillRows(120);
    OpenRows();
    query.MoveBy(4);
    int scrolls = 0;
    query.AfterScroll = [&](db::TDataSet&) { ++scrolls; };
    const int fetchedBefore = query.FetchedRowCount();
    ASSERT_LT(fetchedBefore, 120) << "the fixture must leave rows to read";

    ReportRun run(*report);
    ASSERT_TRUE(run.Begin());
    QImage image(800, 1130, QImage::Format_RGB32);
    QPainter painter(&image);
    // Drawing the first page reads only as far as that page needs.
    EXPECT_EQ(run.DrawPage(painter, 1, 0), kRowsPerPage);
    EXPECT_LT(query.FetchedRowCount(), 120);
    EXPECT_EQ(run.Paginate().size(), 3u);
    EXPECT_EQ(query.RecNo(), 5);
    EXPECT_EQ(query.FieldByName("ID").AsInteger(), 5);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(ReportTest, BeforePrintHandlersCanLeaveOutTheReportOrABand) {
    FillRows(3);
    OpenRows();
    int headers = 0;
    header->BeforePrint = [&](TReportBand&, bool& print) {
        ++headers;
        print = false;
    };
    ReportRun run(*report);
    ASSERT_TRUE(run.Begin());
    QImage image(800, 1130, QImage::Format_RGB32);
    QPainter painter(&image);
    run.DrawPage(painter, 1, 0);
    EXPECT_EQ(headers, 1);

    report->BeforePrint = [](TReport&, bool& print) { print = false; };
    ReportRun refused(*report);
    EXPECT_FALSE(refused.Begin());
}

} // namespace
} // namespace korvu::report::testing
