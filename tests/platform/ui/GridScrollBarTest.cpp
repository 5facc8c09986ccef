// A grid's scroll bar at rest keeps its picture between repaints; whatever changes in its
// range, position, size or state, it must look exactly as a plain scroll bar in that state.

#include "platform/ui/grids/GridScrollBar.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>
#include <QPixmap>

namespace korvu::ui {
namespace {

class GridScrollBarTest : public testing::UiTest {};

struct BarState {
    const char* what;
    int width, height, minimum, maximum, pageStep, value;
    bool enabled;
};

TEST_F(GridScrollBarTest, LooksLikeAPlainScrollBarThroughEveryChange) {
    const BarState states[] = {
        {"at the top", 16, 200, 0, 100, 10, 0, true},
        {"moved", 16, 200, 0, 100, 10, 50, true},
        {"at the end", 16, 200, 0, 100, 10, 100, true},
        {"a longer range", 16, 200, 0, 1000, 10, 100, true},
        {"a larger page", 16, 200, 0, 1000, 400, 100, true},
        {"shorter", 16, 120, 0, 1000, 400, 100, true},
        {"disabled", 16, 120, 0, 1000, 400, 100, false},
        {"enabled again", 16, 120, 0, 1000, 400, 100, true},
        {"back at the top", 16, 200, 0, 100, 10, 0, true},
    };
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        GridScrollBar kept(orientation, nullptr);
        QScrollBar plain(orientation);
        for (const BarState& state : states) {
            for (QScrollBar* bar : {static_cast<QScrollBar*>(&kept), &plain}) {
                if (orientation == Qt::Vertical)
                    bar->resize(state.width, state.height);
                else
                    bar->resize(state.height, state.width);
                bar->setRange(state.minimum, state.maximum);
                bar->setPageStep(state.pageStep);
                bar->setValue(state.value);
                bar->setEnabled(state.enabled);
            }
            // Twice: drawn, then from the kept picture.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_TRUE(kept.grab().toImage() == plain.grab().toImage())
                    << state.what << (orientation == Qt::Vertical ? ", vertical" : ", horizontal")
                    << ", pass " << pass;
        }
    }
}

} // namespace
} // namespace korvu::ui
