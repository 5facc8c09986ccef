// Painting a data grid: group box, bands and titles, the rows (through the model's drawing
// event), the indicator, the footer, and the standard drawing of a cell.

#include "platform/ui/grids/TCustomDataGrid.h"

#include "platform/db/field/TField.h"
#include "platform/ui/application/TApplication.h"
#include "platform/ui/grids/GridSurface.h"
#include "platform/ui/grids/GridTexts.h"
#include "platform/ui/grids/TGridColumnBase.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace korvu::ui {

namespace {

/// Draws lines one pixel wide, both ends included, as a one-pixel pen of `color` draws them.
/// Level and upright lines (all the grid draws) are filled, which costs far less than
/// stroking them.
void DrawThinLines(QPainter& painter, const QLine* lines, std::size_t count, const QColor& color) {
    for (std::size_t i = 0; i < count; ++i) {
        const QLine& line = lines[i];
        // A QRect made from two points includes both, so a level line from x 3 to 7 fills five
        // pixels. Min and max let the ends come in either order.
        if (line.x1() == line.x2() || line.y1() == line.y2()) {
            painter.fillRect(
                QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                      QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()))),
                color);
        } else {
            painter.setPen(color);
            painter.drawLine(line);
        }
    }
}

void DrawThinLines(QPainter& painter, const std::vector<QLine>& lines, const QColor& color) {
    DrawThinLines(painter, lines.data(), lines.size(), color);
}

/// Draws a raised cell (titles, indicator, footer background).
void DrawFixedCell(QPainter& painter, const QRect& rect) {
    // Fill, then the light top and left edges, then the dark ones. The dark lines come last and so
    // own the two corners that both pairs share.
    painter.fillRect(rect, ToQColor(clBtnFace));
    const QLine light[] = {{rect.topLeft(), rect.topRight()}, {rect.topLeft(), rect.bottomLeft()}};
    DrawThinLines(painter, light, 2, ToQColor(clBtnHighlight));
    const QLine dark[] = {{rect.bottomLeft(), rect.bottomRight()},
                          {rect.topRight(), rect.bottomRight()}};
    DrawThinLines(painter, dark, 2, ToQColor(clBtnShadow));
}

} // namespace

// --- Drawing ---------------------------------------------------------------------------------

void TCustomDataGrid::Paint(QPainter& painter, const QRect& area) {
    canvas_.Texts().BeginPaint();
    painter.fillRect(area, ToQColor(Color()));
    const QRect frame = surface_->rect();
    // Painting can call handlers, and if one of them causes a repaint inside this one, the inner
    // call draws just the background and the frame.
    if (model_ != nullptr && !painting_) {
        painting_ = true;
        // Rows are read before they are counted and painted, so a row newly in view is there in
        // this same paint.
        ReadRows();
        // Worked out once and handed to the parts below, so titles, cells, lines and footer agree
        // on where the columns are.
        const Geometry g = Layout();
        const std::vector<Span> spans = Spans(g);
        const GridOptions options = model_->ViewOptions();
        if (options.GroupByBox) {
            // dataLeft lies right of the indicator, so its width is taken off again to let the box
            // reach the left edge.
            const QRect box(
                g.dataLeft - (options.Indicator ? kGridIndicatorWidth : 0), g.groupBoxTop,
                g.dataRight - g.dataLeft + (options.Indicator ? kGridIndicatorWidth : 0),
                g.bandTop - g.groupBoxTop);
            painter.fillRect(box, ToQColor(clBtnShadow));
            painter.setPen(ToQColor(clBtnFace));
            painter.setFont(ToQFont(Font()));
            painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(GridText("GridGroupByBoxCaption")));
        }
        if (options.Titles)
            PaintTitles(painter, g, spans);
        // Before the footer, which then covers whatever the indicator of a cut-off last row paints
        // below the data area.
        PaintRows(painter, g, spans);
        if (options.Footer)
            PaintFooter(painter, g, spans);
        painting_ = false;
    }
    // The frame runs around the whole surface, so no clip left by a handler or a part above may
    // cut it.
    painter.setClipping(false);
    // The outline QPainter::drawRect(frame.adjusted(0, 0, -1, -1)) strokes: the frame's
    // outermost pixels.
    const QLine frameLines[] = {{frame.topLeft(), frame.topRight()},
                                {frame.bottomLeft(), frame.bottomRight()},
                                {frame.topLeft(), frame.bottomLeft()},
                                {frame.topRight(), frame.bottomRight()}};
    DrawThinLines(painter, frameLines, 4, ToQColor(clBtnShadow));
}

void TCustomDataGrid::PaintTitles(QPainter& painter, const Geometry& g,
                                  const std::vector<Span>& spans) {
    const QFont font = ToQFont(titleFont_);
    painter.setFont(font);
    const int titleHeight = g.dataTop - g.titleTop;
    // Bands and titles together; bandTop equals titleTop when no bands are shown.
    const QRect titles(g.dataLeft, g.bandTop, g.dataRight - g.dataLeft, g.dataTop - g.bandTop);
    // The corner above the indicator lies outside the clip set next, so it is drawn first.
    if (g.dataLeft > surface_->Client().left())
        DrawFixedCell(painter, QRect(surface_->Client().left(), g.bandTop, kGridIndicatorWidth,
                                     g.dataTop - g.bandTop));
    // Keeps columns that are scrolled partly out from painting over the indicator corner.
    painter.setClipRect(titles);
    for (int band = 0; band < model_->BandCount(); ++band) {
        const GridBand info = model_->Band(band);
        // Starts with the two edges crossed over, so a band without shown columns keeps left >=
        // right and is skipped below.
        int left = g.dataRight;
        int right = g.dataLeft;
        for (const Span& span : spans) {
            if (model_->ColumnBand(span.column) != band)
                continue;
            // A band reaches from its leftmost to its rightmost shown column: columns at 10 to 60
            // and 60 to 100 give a band from 10 to 100.
            left = std::min(left, span.left);
            right = std::max(right, span.left + span.width);
        }
        if (!info.Visible || left >= right)
            continue;
        const QRect cell(left, g.bandTop, right - left, g.titleTop - g.bandTop);
        DrawFixedCell(painter, cell);
        painter.setPen(ToQColor(titleFont_.Color()));
        canvas_.Texts().Draw(painter, cell.adjusted(kGridTitleMargin, 0, -kGridTitleMargin, 0),
                             QtAlignment(info.Alignment), info.Caption);
    }
    for (const Span& span : spans) {
        const QRect cell(span.left, g.titleTop, span.width, titleHeight);
        // Titles scrolled fully out of view cost nothing.
        if (!cell.intersects(titles))
            continue;
        DrawFixedCell(painter, cell);
        const TGridColumnBase& column = model_->ColumnAt(span.column);
        painter.setPen(ToQColor(titleFont_.Color()));
        canvas_.Texts().Draw(painter, cell.adjusted(kGridTitleMargin, 0, -kGridTitleMargin, 0),
                             QtAlignment(column.TitleAlignment()), column.Title());
    }
    painter.setClipping(false);
}

void TCustomDataGrid::PaintRows(QPainter& painter, const Geometry& g,
                                const std::vector<Span>& spans) {
    GridRows& rows = model_->Rows();
    db::TDataSet* dataSet = rows.DataSet();
    const GridOptions options = model_->ViewOptions();
    const int rowHeight = RowHeight();
    const int count = rows.Count();
    const int current = rows.Current();
    const bool focused = Focused();
    const QRect dataArea(g.dataLeft, g.dataTop, g.dataRight - g.dataLeft, g.dataBottom - g.dataTop);
    std::vector<QLine> gridLines;
    int rowsBottom = g.dataTop;
    // Stays -1 when the current row is not on the screen; PaintIndicators then draws no marker.
    int currentTop = -1;
    // The first failure of a drawing handler is kept until the rows are finished and reported
    // then.
    std::exception_ptr error;
    bool handlersFailed = false;

    // Runs on while a row starts inside the data area, so the row cut off at the bottom is painted
    // as well.
    for (int row = topRow_, y = g.dataTop; row < count && y < g.dataBottom; ++row, y += rowHeight) {
        // Fields read while this view lives give the values of this row, which the handler and
        // DefaultDrawCell rely on.
        const GridRowView view(dataSet, row);
        const bool rowSelected = options.MultiSelect && rows.IsSelected(row);
        for (const Span& span : spans) {
            if (span.left + span.width <= g.dataLeft || span.left >= g.dataRight)
                continue;
            // One pixel is left free at the right and at the bottom for the lines, which are drawn
            // after the rows.
            const TRect cell{span.left, y, span.left + span.width - (options.ColLines ? 1 : 0),
                             y + rowHeight - (options.RowLines ? 1 : 0)};
            TGridDrawState state;
            const bool currentCell = row == current && span.column == selectedIndex_;
            // Selected means the whole current row with RowSelect, otherwise the current cell
            // alone, plus any row chosen through MultiSelect.
            if ((row == current && (options.RowSelect || currentCell)) || rowSelected)
                state.Include(gdSelected);
            if (currentCell && focused)
                state.Include(gdFocused);
            TColor text = Font().Color();
            TColor brush = Color();
            if (state.Contains(gdSelected)) {
                // The full highlight goes to a focused grid and to rows in a multiple selection.
                // Without focus InactiveSelection comes first, then AlwaysShowSelection. If
                // neither applies, the cell keeps its plain colours, though gdSelected stays in
                // the state for the handler.
                if (focused || rowSelected) {
                    text = clHighlightText;
                    brush = clHighlight;
                } else if (options.InactiveSelection != clNone) {
                    text = clWindowText;
                    brush = options.InactiveSelection;
                } else if (options.AlwaysShowSelection) {
                    text = clHighlightText;
                    brush = clHighlight;
                }
            }
            // A handler that draws too far is cut off at its cell, so it cannot spoil lines,
            // titles or neighbours.
            painter.setClipRect(dataArea.intersected(ToQRect(cell)));
            // Set anew for each cell, so a font or colour that a handler changed does not carry
            // over to the next one.
            canvas_.Begin(&painter, Font(), text, brush);
            if (!handlersFailed) {
                try {
                    model_->DrawDataCell(*this, cell, row, span.column, state);
                } catch (...) {
                    error = std::current_exception();
                    // After one failure no more handlers run in this paint: this cell and the rest
                    // get the standard drawing. The flag is local, so the next paint tries the
                    // handlers again.
                    handlersFailed = true;
                }
            }
            if (handlersFailed) {
                // The handler may have changed the canvas before it failed, so it is set up again.
                // A failure of the standard drawing is dropped, and the other cells are still
                // painted.
                canvas_.Begin(&painter, Font(), text, brush);
                try {
                    DefaultDrawCell(cell, span.column, state);
                } catch (...) {
                }
            }
            // With RowSelect the dotted frame needs CellFocus, and it is left out while the editor
            // lies over the cell.
            if (state.Contains(gdFocused) && (!options.RowSelect || options.CellFocus) &&
                !EditorMode()) {
                painter.setPen(QPen(ToQColor(clHighlightText), 1, Qt::DotLine));
                painter.drawRect(ToQRect(cell).adjusted(0, 0, -1, -1));
            }
        }
        if (options.RowLines)
            gridLines.emplace_back(g.dataLeft, y + rowHeight - 1, g.dataRight - 1,
                                   y + rowHeight - 1);
        if (row == current)
            currentTop = y;
        rowsBottom = y + rowHeight;
    }
    // Lines and indicators are drawn once for all rows: a column's line runs unbroken down
    // the rows, and no cell reaches over a line or another row.
    if (rowsBottom > g.dataTop) {
        // Column lines end with the last painted row and do not run into the empty space below it.
        if (options.ColLines)
            for (const Span& span : spans)
                gridLines.emplace_back(span.left + span.width - 1, g.dataTop,
                                       span.left + span.width - 1, rowsBottom - 1);
        // Cuts the lines of a row that reaches below the data area, and of columns scrolled partly
        // out.
        painter.setClipRect(dataArea);
        DrawThinLines(painter, gridLines, ToQColor(clSilver));
        // The indicator lies left of the data area, so the clip has to go before it is drawn.
        painter.setClipping(false);
        if (options.Indicator)
            PaintIndicators(painter,
                            QRect(g.dataLeft - kGridIndicatorWidth, g.dataTop, kGridIndicatorWidth,
                                  rowsBottom - g.dataTop),
                            rowHeight, currentTop);
    }
    if (count == 0 && options.EmptyText) {
        painter.setFont(ToQFont(Font()));
        painter.setPen(ToQColor(clGrayText));
        painter.drawText(QRect(g.dataLeft, g.dataTop + 4, g.dataRight - g.dataLeft, rowHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QString::fromStdString(GridText("GridNoDataInfoText")));
    }
    // A paint without failures forgets the last message, so the same failure is reported again if
    // it comes back later.
    if (error)
        ReportPaintError(error);
    else
        lastPaintError_.clear();
}

void TCustomDataGrid::PaintIndicators(QPainter& painter, const QRect& column, int rowHeight,
                                      int currentTop) {
    // Each row's indicator is a raised cell; drawn together they are one fill, then the light
    // edges, then the dark ones, as DrawFixedCell draws a single cell.
    painter.fillRect(column, ToQColor(clBtnFace));
    std::vector<QLine> light;
    std::vector<QLine> dark;
    // bottom() is the last pixel inside, so a column 60 high from top 40 ends at 99, and rows of
    // 20 start at 40, 60 and 80, with none at 100.
    for (int y = column.top(); y < column.bottom(); y += rowHeight) {
        const QRect cell(column.left(), y, column.width(), rowHeight);
        light.emplace_back(cell.topLeft(), cell.topRight());
        light.emplace_back(cell.topLeft(), cell.bottomLeft());
        dark.emplace_back(cell.bottomLeft(), cell.bottomRight());
        dark.emplace_back(cell.topRight(), cell.bottomRight());
    }
    DrawThinLines(painter, light, ToQColor(clBtnHighlight));
    DrawThinLines(painter, dark, ToQColor(clBtnShadow));
    if (currentTop < 0)
        return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    const QPoint c = QRect(column.left(), currentTop, column.width(), rowHeight).center();
    // An upright bar with short ends while the row is being edited, otherwise an arrow pointing at
    // the row.
    if (model_->Rows().Editing()) {
        painter.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter.drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
        painter.drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
    } else {
        const QPoint arrow[3] = {
            {c.x() - 2, c.y() - 4}, {c.x() + 2, c.y()}, {c.x() - 2, c.y() + 4}};
        painter.drawPolygon(arrow, 3);
    }
    // Set back, or later shapes drawn with this painter would be filled black.
    painter.setBrush(Qt::NoBrush);
}

void TCustomDataGrid::PaintFooter(QPainter& painter, const Geometry& g,
                                  const std::vector<Span>& spans) {
    const QRect client = surface_->Client();
    // Runs the full width, under the indicator as well, while the clip set below keeps the cells
    // within the columns' area.
    const QRect band(client.left(), g.footerTop, client.width(), client.bottom() + 1 - g.footerTop);
    painter.fillRect(band, ToQColor(clBtnFace));
    painter.setFont(ToQFont(Font()));
    painter.setClipRect(QRect(g.dataLeft, band.top(), g.dataRight - g.dataLeft, band.height()));
    for (const Span& span : spans) {
        const std::string text = model_->FooterText(span.column);
        const QRect cell(span.left + 1, band.top() + 2, span.width - 2, band.height() - 4);
        // Dark at the top and left, light at the bottom and right: the reverse of DrawFixedCell,
        // so the cell looks sunken.
        const QLine dark[] = {{cell.topLeft(), cell.topRight()},
                              {cell.topLeft(), cell.bottomLeft()}};
        DrawThinLines(painter, dark, 2, ToQColor(clBtnShadow));
        const QLine light[] = {{cell.bottomLeft(), cell.bottomRight()},
                               {cell.topRight(), cell.bottomRight()}};
        DrawThinLines(painter, light, 2, ToQColor(clBtnHighlight));
        // A column without footer text still gets its sunken cell.
        if (text.empty())
            continue;
        painter.setPen(ToQColor(Font().Color()));
        canvas_.Texts().Draw(painter, cell.adjusted(kGridTitleMargin, 0, -kGridTitleMargin, 0),
                             QtAlignment(model_->ColumnAt(span.column).Alignment()), text);
    }
    painter.setClipping(false);
}

void TCustomDataGrid::DefaultDrawCell(const TRect& rect, int column, TGridDrawState) {
    // Filled before the checks, so a cell without a field still shows its background.
    canvas_.FillRect(rect);
    if (model_ == nullptr || column < 0 || column >= model_->ColumnCount())
        return;
    const TGridColumnBase& col = model_->ColumnAt(column);
    const db::TField* field = col.Field();
    if (field == nullptr)
        return;
    if (!col.IsCheckBox()) {
        // Two pixels in from the left, as ShowEditor places its box.
        canvas_.TextRect(TRect{rect.Left + 2, rect.Top, rect.Right - 2, rect.Bottom},
                         field->DisplayText(), col.Alignment());
        return;
    }
    QPainter* painter = canvas_.Painter();
    if (painter == nullptr)
        return;
    // Null is taken as an empty string, as in ToggleCheck, so what is drawn and what a click does
    // agree.
    const std::string value = field->IsNull() ? std::string() : field->AsString();
    const bool checked = col.IsChecked(value);
    const bool unchecked = col.IsUnchecked(value);
    // Centres a box of 13 by 13: in a cell 60 wide and 20 high it starts 23 pixels in and 3 down.
    const QRect box(rect.Left + (rect.Width() - 13) / 2, rect.Top + (rect.Height() - 13) / 2, 13,
                    13);
    // A value that is neither checked nor unchecked gets a grey box without a tick.
    painter->fillRect(box, (checked || unchecked) ? Qt::white : ToQColor(clBtnFace));
    painter->setPen(ToQColor(clBtnShadow));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (checked) {
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(box.left() + 3, box.top() + 6, box.left() + 5, box.top() + 9);
        painter->drawLine(box.left() + 5, box.top() + 9, box.left() + 10, box.top() + 3);
    }
}

void TCustomDataGrid::ReportPaintError(std::exception_ptr error) {
    // Stands for anything thrown that is not a std::exception, so such failures count as the same
    // one.
    std::string message = "?";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    // The same failure on every repaint is told once.
    if (message == lastPaintError_)
        return;
    lastPaintError_ = message;
    // Handled from the event loop once painting is over, not in the middle of it. With surface_ as
    // the context, the call is dropped if the surface is destroyed first.
    QTimer::singleShot(0, surface_, [this, error] { Application().HandleException(this, error); });
}

} // namespace korvu::ui
