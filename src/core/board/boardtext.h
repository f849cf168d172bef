#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>

class QPainter;
class QPaintDevice;
class QRect;

namespace kv {

class Schedule;

// Longest text the board measures or draws; longer field texts are cut first, so hostile
// input cannot stall a paint. Far wider than any canvas.
constexpr int MaxBoardTextLength = 4000;

// The family the board draws with: the wanted one if the system has it, else "Arial".
QString BoardFontFamily(const QString &wanted);

// Cell height in device pixels of board font size s at zoom z: dpiY x trunc(s x z) / dpiX,
// rounded; trunc(s x z) on a square-pixel device.
int FontCellHeight(int size, double zoom, const QPaintDevice *device);

// Text laid out once, for measuring and for drawing. Glyph positions are relative to the
// start of the baseline.
struct TextRun {
    QList<QGlyphRun> glyphs;
    int width = 0;
};

// A board font sized by its text cell (ascent + descent), as a Windows font of positive height
// is: the whole-pixel em whose cell comes nearest to cellHeight device pixels. cell() is the
// height that opaque text fills. Kerning is off, as in plain GDI text output.
class CellFont {
public:
    CellFont(const QString &family, int cellHeight, bool bold, bool underline);

    const QFont &font() const { return m_font; }
    int cell() const { return m_cell; }
    int ascent() const { return m_ascent; }

    TextRun layout(const QString &text) const;
    int width(const QString &text) const { return layout(text).width; }
    // The longest start of text no wider than maxWidth (whole characters dropped from the end).
    QString shorten(const QString &text, int maxWidth) const;

private:
    // Glyphs straight from the font's character map, for text that needs no shaping.
    bool plainGlyphs(const QString &text, QList<quint32> &glyphs) const;
    TextRun shapedLayout(const QString &text) const;

    QFont m_font;
    QRawFont m_raw;
    int m_cell;
    int m_ascent;
};

// Text placed as the board places it: (x, y) is the top-left corner of the text cell; the
// cell (text width by cell height) is first filled with the back colour, so text is opaque.
void TextOut(QPainter &p, const CellFont &f, int x, int y, const TextRun &run,
             const QColor &textColour, const QColor &back);
void TextOut(QPainter &p, const CellFont &f, int x, int y, const QString &text,
             const QColor &textColour, const QColor &back);
// The same, clipped to clip; the whole clip rectangle is filled with the back colour first.
void TextRect(QPainter &p, const CellFont &f, const QRect &clip, int x, int y,
              const QString &text, const QColor &textColour, const QColor &back);
// Text turned 90 degrees counter-clockwise so it reads bottom to top. (x, y) is the top-left
// of the cell in the turned frame: the cell spans x to x + cell across and rises from y.
void RotatedTextOut(QPainter &p, const CellFont &f, int x, int y, const QString &text,
                    const QColor &textColour, const QColor &back);

// What a line selector (DescLine1, DescLine2) shows for a strip.
QString DescLineText(const Schedule &s, int strip, int selector);
// The two rotated lines of a strip, before any shortening.
QString RotatedLine1(const Schedule &s, int strip);
QString RotatedLine2(const Schedule &s, int strip);
// The page row of a scene's heading: the pages as text, "??" when Pages is not a number.
QString HeadingPagesText(const QString &pages);

} // namespace kv
