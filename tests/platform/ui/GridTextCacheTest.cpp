// The grid's kept text layouts draw exactly what QPainter::drawText(rect, flags, text) draws,
// and a kept layout never outlives what it was made for: another text, font, size of the
// rectangle or alignment draws anew.

#include "platform/ui/grids/GridTextCache.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>
#include <QPainter>

namespace korvu::ui {
namespace {

class GridTextCacheTest : public testing::UiTest {
protected:
    static QImage Blank() {
        QImage image(160, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    /// Draws with Qt alone and with the cache on the same font; the two pictures must match.
    static void ExpectSameDrawing(GridTextCache& cache, const QFont& font, const QRect& rect,
                                  int alignment, const std::string& text) {
        QImage expected = Blank();
        QImage drawn = Blank();
        for (QImage* image : {&expected, &drawn}) {
            QPainter painter(image);
            painter.setFont(font);
            painter.setPen(Qt::darkBlue);
            if (image == &expected)
                painter.drawText(rect, alignment | Qt::AlignVCenter, QString::fromStdString(text));
            else
                cache.Draw(painter, rect, alignment, text);
        }
        EXPECT_TRUE(drawn == expected)
            << "text \"" << text << "\" font " << font.toString().toStdString() << " rect "
            << rect.width() << "x" << rect.height() << " alignment " << alignment;
    }
};

TEST_F(GridTextCacheTest, DrawsLikeQPainterAndRedrawsWhenTextFontWidthOrAlignmentChange) {
    QFont bold;
    bold.setBold(true);
    QFont underlined;
    underlined.setUnderline(true);
    QFont larger;
    larger.setPointSize(larger.pointSize() + 4);
    const QFont fonts[] = {QFont(), bold, underlined, larger};
    const std::string texts[] = {
        "Parafuso",
        "1.000,50",
        "Óleo lubrificante hidráulico ISO VG 68 - balde 20 L", // wider than every rectangle
        "  com espaços  ",
        "Ação Ç ã",
        "uma\tcoluna",  // tab: drawn by QPainter
        "duas\nlinhas", // line break: drawn by QPainter
        "שלום 12",      // right-to-left script: drawn by QPainter
        "",
    };
    const QRect rects[] = {QRect(2, 2, 150, 20), QRect(10, 3, 40, 18), QRect(5, 1, 90, 10)};
    const int alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

    // One cache for everything, twice over: the second round draws from what the first kept,
    // under every other font, rectangle and alignment in between.
    GridTextCache cache;
    for (int round = 0; round < 2; ++round)
        for (const QFont& font : fonts)
            for (const std::string& text : texts)
                for (const QRect& rect : rects)
                    for (int alignment : alignments)
                        ExpectSameDrawing(cache, font, rect, alignment, text);
}

TEST_F(GridTextCacheTest, KeepsDrawingRightAfterBeingCleared) {
    GridTextCache cache;
    ExpectSameDrawing(cache, QFont(), QRect(2, 2, 100, 20), Qt::AlignLeft, "Arruela");
    cache.Clear();
    ExpectSameDrawing(cache, QFont(), QRect(2, 2, 100, 20), Qt::AlignRight, "Arruela");
}

} // namespace
} // namespace korvu::ui
