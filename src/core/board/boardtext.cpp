/*
 * Chooses, measures and paints the board's text. FontCellHeight turns a font size and zoom into a
 * pixel height, CellFont builds a font for that height, and its layout gives a TextRun that the
 * drawing functions place by the top-left corner of the cell. Simple Latin text takes a quick
 * route straight to glyphs, and other text goes through Qt's shaping. The functions at the end
 * turn strip records into the lines to be drawn, cutting long fields on the way.
 */
#include "core/board/boardtext.h"

#include "core/document/record.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const QString FallbackFamily = QStringLiteral("Arial");

// Cuts hostile field texts before they are measured or drawn.
QString Capped(const QString &text)
{
    return text.size() > MaxBoardTextLength ? text.left(MaxBoardTextLength) : text;
}

// (ascent + descent) / em of a family, measured once at a large size.
qreal CellRatio(const QString &family, bool bold)
{
    static QMutex mutex;
    static QHash<QString, qreal> cache;
    const QString key = family + (bold ? QStringLiteral("|b") : QStringLiteral("|r"));
    // The lock is held across the lookup, the measuring and the insert, since the static cache is
    // shared by all callers.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    constexpr int ReferencePixels = 512;
    QFont f(family);
    f.setBold(bold);
    f.setPixelSize(ReferencePixels);
    const QFontMetricsF fm(f);
    qreal ratio = (fm.ascent() + fm.descent()) / ReferencePixels;
    // Written as a negated range test so that NaN fails it too; a font with odd metrics then
    // counts as having a cell equal to its em.
    if (!(ratio > 0.2 && ratio < 5.0))
        ratio = 1.0;
    cache.insert(key, ratio);
    return ratio;
}

// Divides the wanted cell by the family's ratio to get the em. With a cell of 20 and a ratio of
// 1.15, 20 / 1.15 = 17.39, so the font is set to 17 pixels. Both lower limits of 1 keep
// setPixelSize from getting zero, which Qt rejects.
QFont MakeFont(const QString &family, int cell, bool bold, bool underline)
{
    QFont f(family);
    f.setBold(bold);
    f.setUnderline(underline);
    f.setKerning(false);
    // The font engine takes whole pixel sizes only: the em nearest to the wanted cell.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(1, cell) / CellRatio(family, bold)))));
    return f;
}

} // namespace

// Each name is looked up in the font database once and the answer, yes or no, is kept for the rest
// of the run. Blank names return before the lock and are not cached.
QString BoardFontFamily(const QString &wanted)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    if (wanted.trimmed().isEmpty())
        return FallbackFamily;
    QMutexLocker lock(&mutex);
    auto it = known.constFind(wanted);
    if (it == known.constEnd())
        it = known.insert(wanted, QFontDatabase::hasFamily(wanted));
    return *it ? wanted : FallbackFamily;
}

// Size 9 at zoom 1.5 gives 13.5, cut to 13. A device with 96 dpi both ways keeps 13, while one
// with 192 dpi down and 96 across gives 26. The clamp turns negative sizes into 0 and keeps huge
// ones within int range.
int FontCellHeight(int size, double zoom, const QPaintDevice *device)
{
    const double scaled = std::clamp(size * zoom, 0.0, 100000.0);
    const long long s = static_cast<long long>(std::trunc(scaled));
    if (!device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return static_cast<int>(s);
    // MulDiv rounds half away from zero.
    return static_cast<int>(std::llround(static_cast<double>(device->logicalDpiY()) * s / device->logicalDpiX()));
}

// The raw font and the ascent are made from m_font, so m_font must stay declared before them in
// the class. m_cell keeps the requested height, not the height the whole-pixel font really
// reached, so backgrounds fill exactly the cell that was asked for.
CellFont::CellFont(const QString &family, int cellHeight, bool bold, bool underline)
    : m_font(MakeFont(family, cellHeight, bold, underline)),
      m_raw(QRawFont::fromFont(m_font)),
      m_cell(std::max(0, cellHeight)),
      m_ascent(QFontMetrics(m_font).ascent())
{
}

// Returns true only if each character maps to one real glyph. Control characters, the soft hyphen
// (0xAD) and anything above 0x17F are turned down, and so is glyph 0, the font's missing-glyph
// mark, because shaping can take that character from another font. The glyph list may already be
// filled when the result is false, so use it only on true.
bool CellFont::plainGlyphs(const QString &text, QList<quint32> &glyphs) const
{
    if (!m_raw.isValid())
        return false;
    // Latin letters and signs: one glyph per character, nothing to shape.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u > 0x17F)
            return false;
    }
    glyphs = m_raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size())
        return false;
    return std::none_of(glyphs.cbegin(), glyphs.cend(), [](quint32 g) { return g == 0; });
}

// Lays the text out as a single line: NoWrap and the very large width stop it from breaking. The
// result can hold several glyph runs, for example when part of the text comes from a substitute
// font.
TextRun CellFont::shapedLayout(const QString &text) const
{
    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout.endLayout();
    TextRun run;
    if (!line.isValid())
        return run;
    run.width = qRound(line.horizontalAdvance());
    run.glyphs = layout.glyphRuns();
    // Positions come with the baseline at the line's ascent; move it to 0.
    for (QGlyphRun &g : run.glyphs) {
        // After this shift shaped runs and plain runs share the same origin, so drawing can add
        // the cell's ascent to either kind.
        QList<QPointF> positions = g.positions();
        for (QPointF &pt : positions)
            pt.ry() -= line.ascent();
        g.setPositions(positions);
    }
    return run;
}

TextRun CellFont::layout(const QString &text) const
{
    TextRun run;
    if (text.isEmpty())
        return run;
    const QString t = Capped(text);
    QList<quint32> glyphs;
    if (!plainGlyphs(t, glyphs))
        return shapedLayout(t);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Advances are summed unrounded and only the total is rounded. Three glyphs of 5.4 sit at 0,
    // 5.4 and 10.8 and give a width of 16, where rounding each one would give 15.
    qreal x = 0;
    for (const QPointF &a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x();
    }
    QGlyphRun g;
    g.setRawFont(m_raw);
    g.setGlyphIndexes(glyphs);
    g.setPositions(positions);
    g.setUnderline(m_font.underline());
    run.glyphs.append(g);
    run.width = qRound(x);
    return run;
}

QString CellFont::shorten(const QString &text, int maxWidth) const
{
    const QString t = Capped(text);
    QList<quint32> glyphs;
    if (plainGlyphs(t, glyphs)) {
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
        qreal x = 0;
        qsizetype fit = 0;
        for (qsizetype i = 0; i < advances.size(); ++i) {
            x += advances[i].x();
            // Rounds the running sum as layout does, so the shortened text also measures as
            // fitting. With advances of 5.4 and a limit of 11 the sums round to 5, 11 and 16, so
            // two characters stay.
            if (qRound(x) > maxWidth)
                break;
            fit = i + 1;
        }
        return fit == t.size() ? t : t.left(fit);
    }
    if (layout(t).width <= maxWidth)
        return t;
    // Shaped text: widths of starts grow with their length, so halve to the longest that fits.
    qsizetype lo = 0;
    qsizetype hi = t.size();
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (layout(t.left(mid)).width <= maxWidth)
            lo = mid;
        else
            hi = mid;
    }
    // Avoids ending on the first half of a surrogate pair, which would leave a broken character.
    if (lo > 0 && t.at(lo - 1).isHighSurrogate())
        --lo;
    return t.left(lo);
}

namespace {

void DrawRun(QPainter &p, const TextRun &run, QPointF baseline, const QColor &textColour)
{
    // The pen is replaced only when it differs, as glyph runs are painted in the pen's colour and
    // many texts in a row may share it.
    if (p.pen().color() != textColour || p.pen().style() != Qt::SolidLine)
        p.setPen(textColour);
    for (const QGlyphRun &g : run.glyphs)
        p.drawGlyphRun(baseline, g);
}

} // namespace

void TextOut(QPainter &p, const CellFont &f, int x, int y, const TextRun &run,
             const QColor &textColour, const QColor &back)
{
    // An empty run paints nothing, not even its background. The run must have been laid out with
    // the same font f, whose cell and ascent place it here.
    if (run.glyphs.isEmpty())
        return;
    p.fillRect(QRect(x, y, run.width, f.cell()), back);
    DrawRun(p, run, QPointF(x, y + f.ascent()), textColour);
}

void TextOut(QPainter &p, const CellFont &f, int x, int y, const QString &text,
             const QColor &textColour, const QColor &back)
{
    if (!text.isEmpty())
        TextOut(p, f, x, y, f.layout(text), textColour, back);
}

void TextRect(QPainter &p, const CellFont &f, const QRect &clip, int x, int y,
              const QString &text, const QColor &textColour, const QColor &back)
{
    if (clip.isEmpty())
        return;
    p.fillRect(clip, back);
    if (text.isEmpty())
        return;
    const TextRun run = f.layout(text);
    // Text that lies wholly inside the clip is drawn without the cost of saving and restoring the
    // painter. The minimum of 1 keeps the rectangle from being empty, since an empty one is never
    // reported as contained.
    if (clip.contains(QRect(x, y, std::max(1, run.width), std::max(1, f.cell())))) {
        DrawRun(p, run, QPointF(x, y + f.ascent()), textColour);
        return;
    }
    p.save();
    // Intersecting keeps any clip the caller has already set in force.
    p.setClipRect(clip, Qt::IntersectClip);
    DrawRun(p, run, QPointF(x, y + f.ascent()), textColour);
    p.restore();
}

void RotatedTextOut(QPainter &p, const CellFont &f, int x, int y, const QString &text,
                    const QColor &textColour, const QColor &back)
{
    if (text.isEmpty())
        return;
    const TextRun run = f.layout(text);
    const QTransform base = p.worldTransform();
    // Text x runs up the canvas, text y (down the glyphs) runs right.
    p.setWorldTransform(QTransform(0, -1, 1, 0, x, y), true);
    p.fillRect(QRect(0, 0, run.width, f.cell()), back);
    DrawRun(p, run, QPointF(0, f.ascent()), textColour);
    p.setWorldTransform(base);
}

// The selector is the field index plus one, so selector 1 shows field 0, and 0 or anything past
// FieldCount gives an empty line. The strip number is not checked here and must be valid.
QString DescLineText(const Schedule &s, int strip, int selector)
{
    if (selector < 1 || selector > FieldCount)
        return QString();
    const Record &r = s.Strips[strip];
    if (selector == StripField::Location + 1)
        return Capped(r[StripField::Location]).toUpper();
    if (selector == StripField::SceneNo + 1)
        return QStringLiteral("Scene ") + Capped(r[StripField::SceneNo]);
    return Capped(r[selector - 1]);
}

QString RotatedLine1(const Schedule &s, int strip)
{
    const Record &r = s.Strips[strip];
    const QString &type = r[StripField::StripType];
    const bool shootDays = s.Prefs.ShowShootingDays;
    if (type == StripKind::Scene)
        return DescLineText(s, strip, s.Prefs.DescLine1);
    if (type == StripKind::Divider) {
        QString line = shootDays ? QStringLiteral("END SHOOT DAY ") + Capped(r[StripField::ShootDay])
                                 : QStringLiteral("END DAY ") + Capped(r[StripField::ProductionDay]);
        line += QStringLiteral("    ");
        // The page part appears only for a readable number above zero. A divider fresh from
        // DayDividerRecord has pages "0", so its line ends after the four spaces.
        const std::optional<double> pages = ParseNumber(r[StripField::Pages]);
        if (pages && *pages > 0)
            line += QStringLiteral("(") + PagesToText(*pages) + QStringLiteral(" pages)");
        return line;
    }
    if (type == StripKind::RestDay) {
        if (shootDays)
            return QStringLiteral("REST DAY");
        return QStringLiteral("DAY ") + Capped(r[StripField::ProductionDay]) + QStringLiteral("  -  REST DAY");
    }
    if (type == StripKind::Banner)
        return Capped(r[StripField::Synopsis]);
    return QStringLiteral("???");
}

QString RotatedLine2(const Schedule &s, int strip)
{
    const Record &r = s.Strips[strip];
    const QString &type = r[StripField::StripType];
    if (type == StripKind::Scene)
        return DescLineText(s, strip, s.Prefs.DescLine2);
    if (type == StripKind::Divider || type == StripKind::RestDay)
        return Capped(r[StripField::SceneNo]);
    if (type == StripKind::Banner) {
        // The parsed number only decides whether the line appears; the field's own text is what
        // gets shown. ApplyBanner stores "0" for a banner without days, which gives the two
        // spaces.
        const std::optional<int> days = ParseInt(r[StripField::BannerDays]);
        if (days && *days >= 1)
            return QStringLiteral("(") + Capped(r[StripField::BannerDays]) + QStringLiteral(" day banner)");
        return QStringLiteral("  ");
    }
    return QStringLiteral("Strip type error");
}

QString HeadingPagesText(const QString &pages)
{
    const std::optional<double> p = ParseNumber(pages);
    return p ? PagesToText(*p) : QStringLiteral("??");
}

} // namespace kv
