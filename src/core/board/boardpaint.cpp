/*
 * Paints the board for one PaintJob in layers, each laid over the one before: white ground,
 * heading block, strips, rotated texts, element names, grid, conflict marks. The visible strips
 * are collected first, and the element rows are laid out once and shared by the marks, the grid
 * and the conflict cells. Raster jobs get strip bodies and grid lines written straight to the
 * pixels, other jobs get them through the painter. run() fixes the order, and later steps read
 * members that earlier ones fill.
 */
#include "core/board/boardpaint_p.h"
#include "core/board/conflictmarks.h"
#include "core/board/stripcolours.h"
#include "core/document/assignmentlist.h"

#include "core/document/record.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::boardpaint {

// The clip's right and bottom are kept as exclusive edges, one past the last pixel. Font heights
// depend on both the zoom and the painter's device.
BoardPaint::BoardPaint(Schedule &s, QPainter &p, const PaintJob &job)
    : m_s(s), m_p(p), m_g(MakeBoardGeometry(job.Zoom)), m_left(job.Left), m_top(job.Top),
      m_clipRight(job.Clip.x() + job.Clip.width()), m_clipBottom(job.Clip.y() + job.Clip.height()),
      m_family(BoardFontFamily(s.Prefs.BoardFont)),
      m_font15(m_family, FontCellHeight(15, job.Zoom, p.device()), false, false),
      m_font15b(m_family, FontCellHeight(15, job.Zoom, p.device()), true, false),
      m_font14(m_family, FontCellHeight(14, job.Zoom, p.device()), false, false),
      m_font14b(m_family, FontCellHeight(14, job.Zoom, p.device()), true, false),
      m_font14u(m_family, FontCellHeight(14, job.Zoom, p.device()), false, true),
      m_font16b(m_family, FontCellHeight(16, job.Zoom, p.device()), true, false),
      m_job(job)
{
}

DrawnBoard BoardPaint::run()
{
    // In printer mode only whole strips and whole rows.
    m_stopRight = m_job.ForPrinter ? m_clipRight - m_g.W : m_clipRight;
    // Rows must start before this edge. With a clip bottom of 600 and H 18 the limit is 582, so
    // the last possible row starts at 581 and ends inside the clip.
    m_stopBottom = m_job.ForPrinter ? m_clipBottom - m_g.H : m_clipBottom;
    m_firstX = m_job.WithTitleColumn ? m_left + m_g.L : m_left + 1;

    // Must come first: the background, the top of the name rows and the grid all depend on which
    // strips are visible, or on there being none.
    collectStrips();
    clearBackground();
    if (m_job.WithHeading && m_job.WithTitleColumn && m_job.WithHeadingBlock)
        drawHeadingBlock();
    prepareMarks();
    if (m_job.Raster)
        drawStripBodies();
    for (size_t i = 0; i < m_strips.size(); ++i)
        drawStrip(m_strips[i], i + 1 == m_strips.size());
    m_textRight = INT_MAX;
    if (m_job.WithHeading)
        drawRotatedTexts();
    if (m_job.WithTitleColumn && m_s.ElementCount > 0)
        drawElementNames();
    // Comes after the names because it reads the selected row's red band and the name rows set
    // there. It also sets m_bottomY, which the printed page's white fill below needs.
    drawGrid();
    if (m_job.Conflicts && !m_job.Conflicts->empty())
        drawConflicts();
    // Printed pages end below the grid.
    const int below = m_bottomY + m_g.H;
    if (m_job.ForPrinter && below < m_clipBottom && m_left < m_clipRight)
        m_p.fillRect(QRect(m_left, below, m_clipRight - m_left, m_clipBottom - below), White);
    DrawnBoard drawn;
    // When nothing was drawn, the result is one less than the first number asked for, so last + 1
    // is still the place to go on from. The same holds for the elements.
    drawn.LastStrip = m_strips.empty() ? m_job.FirstStrip - 1 : m_strips.back().n;
    const std::vector<ElementRow> &rows = printedRows();
    drawn.LastElement = rows.empty() ? m_job.FirstElement - 1 : rows.back().element;
    return drawn;
}

int BoardPaint::nameRowsTop() const
{
    const int m = m_strips.empty() ? m_g.m4 : m_g.m3;
    return m_job.WithHeading ? m_top + m_g.HH + m : m_top + m;
}

const std::vector<ElementRow> &BoardPaint::printedRows() const
{
    // The rows that decide where a printed grid ends and which element counts as the last one
    // drawn: the names when they are shown, else the marks.
    const bool names = m_job.WithTitleColumn && m_s.ElementCount > 0;
    return names ? m_nameRows : m_markRows;
}

std::vector<ElementRow> BoardPaint::rowWalk(int startY) const
{
    std::vector<ElementRow> rows;
    int y = startY;
    for (int e = m_job.FirstElement; e <= m_s.ElementCount && y < m_stopBottom; ++e) {
        // A hidden element takes no row on paper, so the next one moves up into its place. On
        // screen it keeps its row.
        if (m_job.ForPrinter && m_s.element(e, ElementField::ShowOnBoard).isEmpty())
            continue;
        rows.push_back({e, y});
        y += m_g.H;
    }
    return rows;
}

void BoardPaint::collectStrips()
{
    // A LastStrip of -1 means up to the end of the board.
    const int last = m_job.LastStrip == -1 ? m_s.StripCount : std::min(m_job.LastStrip, m_s.StripCount);
    int x = m_firstX;
    for (int n = std::max(1, m_job.FirstStrip); n <= last && x < m_stopRight; ++n, x += m_g.W) {
        VisibleStrip v;
        v.n = n;
        v.x = x;
        const QString &type = m_s.strip(n, StripField::StripType);
        v.scene = type == StripKind::Scene;
        v.selected = m_s.SelectedStrip > 0 && m_s.SelectedStrip <= n && n <= m_s.SelectionEnd;
        if (m_job.InColour) {
            v.fill = StripBackColour(m_s, n);
            v.text = StripTextColour(m_s, n);
        } else if (type == StripKind::Divider) {
            v.fill = Black;
            v.text = White;
        } else {
            v.fill = White;
            v.text = Black;
        }
        m_strips.push_back(v);
    }
}

// The white ground from (left, top) to the clip's corner. The strip columns are left out:
// their bodies cover them whole.
void BoardPaint::clearBackground()
{
    const auto fill = [this](int l, int r) {
        if (l < r && m_top < m_clipBottom)
            m_p.fillRect(QRect(l, m_top, r - l, m_clipBottom - m_top), White);
    };
    if (m_strips.empty()) {
        fill(m_left, m_clipRight);
        return;
    }
    fill(m_left, std::min(m_firstX, m_clipRight));
    // When the strips reach or pass the clip's edge, left is not less than right and nothing is
    // filled.
    fill(stripsEnd(), m_clipRight);
}

// The mark rows are the same for every strip: lay them out and measure their IDs once.
void BoardPaint::prepareMarks()
{
    if (m_s.ElementCount <= 0)
        return;
    m_markRows = rowWalk(m_job.WithHeading ? m_top + m_g.HH + m_g.m1 : m_top);
    // On paper a row is whole or left for the next page: no marks below the last name.
    if (m_job.ForPrinter && m_job.WithTitleColumn) {
        // Marks start higher than names, so their walk can yield one row more. At 100 % with a
        // heading and top 0, marks start at 289 and names at 291 when strips are visible. With a
        // limit of 362, that is five mark rows against four names, and the fifth is dropped.
        const size_t named = rowWalk(nameRowsTop()).size();
        if (m_markRows.size() > named)
            m_markRows.resize(named);
    }
    if (m_markRows.empty())
        return;
    m_firstRowElement = m_markRows.front().element;
    // Maps an element number, less the first one shown, to its row. Rows for elements 3, 5 and 6
    // give 0, -1, 1, 2, where -1 stands for the skipped element 4.
    m_rowOfElement.assign(m_markRows.back().element - m_firstRowElement + 1, -1);
    for (size_t i = 0; i < m_markRows.size(); ++i) {
        const int e = m_markRows[i].element;
        m_rowOfElement[e - m_firstRowElement] = static_cast<int>(i);
        // Kept parallel to m_markRows: the same index gives a row and its measured ID.
        m_markIds.push_back(m_font16b.layout(m_s.element(e, ElementField::ElementID)));
    }
    m_assigned.assign(m_markRows.size(), 0);
}

void BoardPaint::drawHeadingBlock()
{
    const int L = m_g.L, H = m_g.H, m4 = m_g.m4, x = m_left + m4;
    m_p.fillRect(QRect(m_left, m_top, L, m_g.HH), Cream);
    static const std::array<QString, 6> Labels{
        QStringLiteral("Breakdown sheet #"), QStringLiteral("Scene"), QStringLiteral("Day / Night"),
        QStringLiteral("Int / Ext"), QStringLiteral("Page #"), QStringLiteral("Pages")};
    // At 100 % with top 0, the labels start at 2 to 92, the title at 119 and the details at 146.
    // All seven details then end at 272, inside the 288 pixels of the heading. Empty fields take
    // no row, so the lines below move up.
    int y = m_top + m_g.t2;
    for (const QString &label : Labels) {
        TextOut(m_p, m_font15, x, y, label, Black, Cream);
        y += H;
    }
    y += H / 2;  // with the last step: one and a half rows below the last label
    if (!m_s.ProdTitle.isEmpty()) {
        TextRect(m_p, m_font15b, QRect(x, y, L - m4, H), x, y,
                 QLatin1Char('"') + m_s.ProdTitle + QLatin1Char('"'), Black, Cream);
        y += H;
    }
    y += H / 2;
    const std::array<std::pair<QString, const QString *>, 7> details{{
        {QStringLiteral("Picture ref: "), &m_s.Reference},
        {QStringLiteral("Producer: "), &m_s.Producer},
        {QStringLiteral("Director: "), &m_s.Director},
        {QStringLiteral("PM: "), &m_s.ProdManager},
        {QStringLiteral("1st AD: "), &m_s.FirstAD},
        {QStringLiteral("Script: "), &m_s.ScriptBy},
        {QStringLiteral("Schedule by: "), &m_s.PreparedBy},
    }};
    for (const auto &[label, value] : details) {
        if (value->isEmpty())
            continue;
        TextRect(m_p, m_font15, QRect(x, y, L - m4, H), x, y, label + *value, Black, Cream);
        y += H;
        m_p.fillRect(QRect(x, y - m4, L - 3 * m4, 1), Grey);  // rule to left + L - 2 m4
    }
}

// Without raster access, strips are painted left to right and each body covers text that ran over
// from its left neighbour. The selection's red covers the heading alone, so the marks further down
// keep the strip's own colours.
void BoardPaint::drawStrip(const VisibleStrip &v, bool last)
{
    if (!m_job.Raster)
        rectangle(v.x, m_top, v.x + m_g.W, m_clipBottom, v.fill);
    // With the bodies drawn first, what the next strip's body would cover is clipped away.
    m_textRight = (m_job.Raster && !last) ? v.x + m_g.W : INT_MAX;
    QColor text = v.text;
    QColor back = v.fill;
    if (v.selected) {
        rectangle(v.x, m_top + 1, v.x + m_g.W, m_top + m_g.HH, Red);
        text = White;
        back = Red;
    }
    if (m_job.WithHeading)
        drawHeadingValues(v, text, back);
    if (v.scene && !m_markRows.empty())
        drawMarks(v);
}

void BoardPaint::stripTextOut(const CellFont &f, int x, int y, const TextRun &run, const QColor &text,
                              const QColor &back)
{
    // Text that fits needs no clip, which spares a save and restore of the painter for each such
    // value.
    if (x + run.width <= m_textRight || run.glyphs.isEmpty()) {
        TextOut(m_p, f, x, y, run, text, back);
        return;
    }
    m_p.save();
    const int cell = f.cell();
    // Cuts at the strip's right edge only: the rectangle reaches one cell above the text and two
    // below it. The min keeps it at least one pixel wide when the text starts beyond that edge.
    // IntersectClip keeps any clip already set on the painter.
    m_p.setClipRect(QRect(QPoint(std::min(x, m_textRight) - 1, y - cell), QPoint(m_textRight - 1, y + 2 * cell)),
                    Qt::IntersectClip);
    TextOut(m_p, f, x, y, run, text, back);
    m_p.restore();
}

void BoardPaint::drawHeadingValues(const VisibleStrip &v, const QColor &text, const QColor &back)
{
    const Record &r = m_s.Strips[v.n];
    const QString &type = r[StripField::StripType];
    const int W = m_g.W;
    if (type == StripKind::Scene) {
        const std::array<QString, 6> values{r[StripField::BreakdownNo], r[StripField::SceneNo],
                                            r[StripField::DayNight], r[StripField::IntExt],
                                            r[StripField::ScriptPage], HeadingPagesText(r[StripField::Pages])};
        int y = m_top + m_g.m3;
        for (size_t i = 0; i < values.size(); ++i) {
            TextRun run = m_font14.layout(values[i]);
            // Text wider than the strip gets a start left of it and hangs over both sides. With W
            // 40, a width of 26 starts 7 pixels in and a width of 50 starts 5 pixels before the
            // strip.
            const int x = v.x + W / 2 - run.width / 2;
            // A scene number too wide for its strip is underlined.
            if (i == 1 && run.width > W)
                run = m_font14u.layout(values[i]);
            stripTextOut(m_font14, x, y, run, text, back);
            y += m_g.H;
        }
        return;
    }
    if (type == StripKind::Divider || type == StripKind::RestDay || type == StripKind::Banner)
        return;
    if (ParseInt(type))
        stripTextOut(m_font14, v.x + m_g.m3, m_top + m_g.m3 + m_g.H, m_font14.layout(QStringLiteral("??")), text, back);
}

void BoardPaint::markAssigned(int strip)
{
    // The flags are reused from strip to strip, so they are cleared even when this strip's list
    // turns out empty.
    std::fill(m_assigned.begin(), m_assigned.end(), 0);
    const QString &list = m_s.strip(strip, StripField::Elements);
    if (list.isEmpty())
        return;
    const int span = static_cast<int>(m_rowOfElement.size());
    ForEachAssignmentEntry(list, [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        // Entries for elements outside the rows shown are passed over, and a repeated entry just
        // sets its flag again. The lower bound is tested first, so the subtraction cannot go
        // negative.
        if (e && *e >= m_firstRowElement && *e - m_firstRowElement < span) {
            const int row = m_rowOfElement[*e - m_firstRowElement];
            if (row >= 0)
                m_assigned[row] = 1;
        }
    });
}

void BoardPaint::drawMarks(const VisibleStrip &v)
{
    markAssigned(v.n);
    const int centre = v.x + m_g.W / 2;
    for (size_t i = 0; i < m_markRows.size(); ++i) {
        if (m_assigned[i])
            stripTextOut(m_font16b, centre - m_markIds[i].width / 2, m_markRows[i].y, m_markIds[i], v.text, v.fill);
    }
}

// A pass of its own after all strips are drawn, so that no later strip's body paints over these
// texts.
void BoardPaint::drawRotatedTexts()
{
    const int limit = static_cast<int>(std::trunc(9.5 * m_g.H));
    const int y = m_top + m_g.HH - m_g.m3;
    for (const VisibleStrip &v : m_strips) {
        QColor text = v.text;
        QColor back = v.fill;
        if (v.selected && m_job.InColour) {
            text = White;
            back = Red;
        }
        QString line1 = RotatedLine1(m_s, v.n);
        QString line2 = RotatedLine2(m_s, v.n);
        // Scenes have six rows of values at the top of the heading, which the rotated text must
        // not reach. At 100 % with top 0 it starts at 285 and may take 171 pixels, ending at 114,
        // below the values' 108.
        if (v.scene) {
            line1 = m_font14.shorten(line1, limit);
            line2 = m_font14.shorten(line2, limit);
        }
        RotatedTextOut(m_p, m_font14, v.x + m_g.m3, y, line1, text, back);
        RotatedTextOut(m_p, m_font14, v.x + 7 * m_g.m3, y, line2, text, back);
    }
}

void BoardPaint::drawElementNames()
{
    const int m = m_strips.empty() ? m_g.m4 : m_g.m3;
    const int L = m_g.L, H = m_g.H;
    m_nameRows = rowWalk(nameRowsTop());
    for (const ElementRow &row : m_nameRows) {
        const Record &el = m_s.ElementTable[row.element];
        // The selected element is highlighted on screen but not on paper.
        const bool selected = !m_job.ForPrinter && m_s.SelectedElement > 0 && row.element == m_s.SelectedElement;
        const CellFont &f = selected ? m_font14b : m_font14;
        const QColor back = selected ? Red : White;
        QColor text = el[ElementField::ShowOnBoard].isEmpty() ? Navy : Black;
        if (selected) {
            text = White;
            // The band is remembered because the grid, when drawn without pixel access, works out
            // its line colour from what lies beneath.
            m_bandTop = row.y - m;
            m_bandBottom = row.y - m + H;
            m_p.fillRect(QRect(m_left, m_bandTop, L, H), Red);
        }
        const TextRun id = f.layout(el[ElementField::ElementID]);
        const int idWidth = id.width;
        TextOut(m_p, f, m_left + L - idWidth - m, row.y, id, text, back);
        // The ID is placed first, since its width decides how much room the description gets. With
        // L 200, m 3 and an ID 20 wide, the ID starts at 177 and the description is cut after 173,
        // leaving three pixels between them.
        const QRect clip(QPoint(m_left, row.y), QPoint(m_left + L - idWidth - 2 * m - 1, row.y + H - m - 1));
        TextRect(m_p, f, clip, m_left + m, row.y, el[ElementField::Description], text, back);
    }
}

// Runs after the grid and fills only between its lines. Rectangles are cut to the clip area, so a
// strip that is partly visible paints nothing outside it.
void BoardPaint::drawConflicts()
{
    const ConflictMarks &marks = *m_job.Conflicts;
    const int W = m_g.W, H = m_g.H;
    const QRect area(QPoint(m_left, m_top), QPoint(m_clipRight - 1, m_clipBottom - 1));
    const int span = static_cast<int>(m_rowOfElement.size());
    for (const VisibleStrip &v : m_strips) {
        if (!v.scene || !marks.strip(v.n))
            continue;
        // A red square in a white frame at the top right of the heading, inside its first row:
        // seen on a selected (red) heading too.
        if (m_job.WithHeading) {
            // At least 5 pixels, so that 3 pixels of red remain inside the one-pixel white frame.
            // With H 18 it is 9, with 7 of red.
            const int size = std::max(5, H / 2);
            const QRect frame = QRect(v.x + W - 2 - size, m_top + 2, size, size) & area;
            m_p.fillRect(frame, White);
            m_p.fillRect(frame.adjusted(1, 1, -1, -1), Red);
        }
        // Each cell between its grid lines in red, the element's ID in white on it.
        const auto [first, last] = marks.cellsOf(v.n);
        for (auto it = first; it != last; ++it) {
            const int k = it->second - m_firstRowElement;
            // Conflicts of elements that have no row in this drawing are skipped. Without any rows
            // span is 0, so none gets through.
            if (k < 0 || k >= span || m_rowOfElement[k] < 0)
                continue;
            const size_t row = static_cast<size_t>(m_rowOfElement[k]);
            // With a heading, a row's text starts m1 below its grid line. For a text y of 289 the
            // line is 288, and the cell fills 289 to 305, just short of the next line at 306.
            const int line = m_job.WithHeading ? m_markRows[row].y - m_g.m1 : m_markRows[row].y;
            const QRect cell = QRect(v.x + 1, line + 1, W - 2, H - 1) & area;
            if (cell.isEmpty())
                continue;
            m_p.fillRect(cell, Red);
            const TextRun &id = m_markIds[row];
            if (id.glyphs.isEmpty())
                continue;
            m_p.save();
            // Keeps an ID wider than the cell from running over the grid lines or into the next
            // strip.
            m_p.setClipRect(cell, Qt::IntersectClip);
            TextOut(m_p, m_font16b, v.x + W / 2 - id.width / 2, m_markRows[row].y, id, White, Red);
            m_p.restore();
        }
    }
}

} // namespace kv::boardpaint
