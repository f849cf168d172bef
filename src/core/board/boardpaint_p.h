#pragma once

#include "core/board/boardgeometry.h"
#include "core/board/boardpainter.h"
#include "core/board/boardtext.h"
#include "core/board/pixeltarget.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <climits>
#include <vector>

class QPainter;

namespace kv {

class Schedule;

namespace boardpaint {

inline const QColor White(255, 255, 255);
inline const QColor Black(0, 0, 0);
inline const QColor Grey(192, 192, 192);
inline const QColor Cream(255, 255, 240);
inline const QColor Red(255, 0, 0);
inline const QColor Navy(0, 0, 128);

// A strip column of this paint.
struct VisibleStrip {
    int n = 0;
    int x = 0;
    bool scene = false;
    bool selected = false;
    QColor fill;
    QColor text;
};

// One element row: its element and the y its text is written at.
struct ElementRow {
    int element = 0;
    int y = 0;
};

// A request as the paint runs it: zoom in range, FirstElement at least 1, Clip the area
// actually painted (the device, the caller's clip and the painter's own clip together).
struct PaintJob : DrawBoardRequest {
    explicit PaintJob(const DrawBoardRequest &request) : DrawBoardRequest(request) {}

    bool Raster = false;  // the device is a plain 32-bit image (see PaintPath)
    PixelTarget Pixels;   // valid when Raster
};

class RectBatch;

// One DrawBoard call: the geometry, fonts and per-strip facts worked out once.
class BoardPaint {
public:
    BoardPaint(Schedule &s, QPainter &p, const PaintJob &job);

    // Draws the board; returns the last strip and element row drawn.
    DrawnBoard run();

private:
    std::vector<ElementRow> rowWalk(int startY) const;
    int nameRowsTop() const;
    // The rows that end a printed page: the named ones when names are drawn.
    const std::vector<ElementRow> &printedRows() const;
    void collectStrips();
    void clearBackground();
    void prepareMarks();
    void drawHeadingBlock();
    void drawStrip(const VisibleStrip &v, bool last);
    // Text of the strip being drawn; what the next strip's body would cover is clipped away.
    void stripTextOut(const CellFont &f, int x, int y, const TextRun &run, const QColor &text,
                      const QColor &back);
    void drawHeadingValues(const VisibleStrip &v, const QColor &text, const QColor &back);
    void drawMarks(const VisibleStrip &v);
    void markAssigned(int strip);
    void drawRotatedTexts();
    void drawElementNames();
    // After the grid: the conflict marks, clear of every grid line.
    void drawConflicts();
    // boardgrid.cpp
    void drawStripBodies();
    void drawGrid();
    // Vector output gathers the line's stretches into the batch.
    void drawHorizontalLine(int y, int x0, int x1, RectBatch &batch);
    QColor titleColourAt(int y) const;
    QColor stripColourAt(const VisibleStrip &v, int y) const;
    void rectangle(int l, int t, int r, int b, const QColor &fill);
    int stripsEnd() const;

    Schedule &m_s;
    QPainter &m_p;
    const BoardGeometry m_g;
    const int m_left;
    const int m_top;
    const int m_clipRight;
    const int m_clipBottom;
    const QString m_family;
    const CellFont m_font15, m_font15b, m_font14, m_font14b, m_font14u, m_font16b;

    PaintJob m_job;
    int m_firstX = 0;
    int m_stopRight = 0;   // strips start left of this
    int m_stopBottom = 0;  // element rows start above this
    int m_bottomY = 0;
    int m_textRight = INT_MAX;  // raster bodies: text of a strip ends at the next strip
    std::vector<VisibleStrip> m_strips;
    std::vector<ElementRow> m_markRows;
    std::vector<TextRun> m_markIds;
    std::vector<int> m_rowOfElement;  // mark row of element m_firstRowElement + i, or -1
    int m_firstRowElement = 0;
    std::vector<char> m_assigned;  // by mark row, for the strip being drawn
    std::vector<ElementRow> m_nameRows;
    int m_bandTop = 0, m_bandBottom = 0;  // the selected element's band; empty when equal
};

} // namespace boardpaint

} // namespace kv
