/*
 * Turns headings, cues and breakdown tags, handed over in script order, into the strips and
 * elements of a schedule. A scene's length in lines is known only when the next heading comes, so
 * AddHeading fills in the strip before its own and Finish the last one. Cues and tags go to the
 * strip of the latest heading. m_next is the slot the next strip takes, counted from 1, so m_next
 * - 1 is both the current strip and the number made. The hash tables remember the elements, so
 * that a repeated name is assigned again, not added twice.
 */
#include "core/import/scriptbuilder.h"

#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int NameLength = 33;

// The first n characters of s, a surrogate pair counting as one.
qsizetype CharactersLength(const QString &s, qsizetype from, int n)
{
    qsizetype i = from;
    // A pair is stepped over whole, so a cut at the returned length never splits it. A text with
    // fewer than n characters left gives all of them.
    for (int taken = 0; taken < n && i < s.size(); ++taken)
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return i - from;
}

} // namespace

QString ImportStripsFullText(int line)
{
    return QStringLiteral("The script has more scene headings than a schedule can hold (%1 strips). "
                          "The import stopped at line %2; the scenes before it have been imported.")
        .arg(MaxStrips)
        .arg(line + 1);
}

QString ImportElementsFullText(int line)
{
    return QStringLiteral("The script has more character names than a schedule can hold (%1 "
                          "elements). The import stopped at line %2; the scenes and characters "
                          "before it have been imported.")
        .arg(MaxElements)
        .arg(line + 1);
}

QString CharacterName(const QString &cue)
{
    const qsizetype first = CharactersLength(cue, 0, 1);
    const qsizetype rest = CharactersLength(cue, first, NameLength - 1);
    // "JOHN SMITH" becomes "John smith"; whatever follows the 33rd character is dropped.
    return cue.left(first).toUpper() + cue.mid(first, rest).toLower();
}

// linesPerPage is raised to at least 1 because scene lengths are divided by it.
ScriptBuilder::ScriptBuilder(Schedule &schedule, int linesPerPage, ImportProgress *progress)
    : m_s(schedule), m_linesPerPage(std::max(1, linesPerPage)), m_progress(progress)
{
    m_s.InitAll();
    m_s.LastBreakdownNo = 0;
    m_s.listener().busy(true);
}

ScriptBuilder::~ScriptBuilder()
{
    // Does nothing after Finish. Without Finish, the last strip gets no length from the line
    // counts.
    close();
}

bool ScriptBuilder::AddHeading(const SceneHeading &heading, int line)
{
    if (m_next > MaxStrips)
        return false;
    // A length that came with the heading is kept. At 55 lines a page, 20 lines between headings
    // give 160 / 55, cut to 2 eighths or 0.25 page; 3 lines give 0, raised to 1 eighth.
    if (m_next > 1 && !m_lastMeasured) {
        // Cut down to whole eighths, never below one eighth.
        const qint64 eighths = std::max<qint64>(1, (qint64(line) - m_headingLine) * 8 / m_linesPerPage);
        m_s.strip(m_next - 1, StripField::Pages) = FormatGeneral(double(eighths) / 8);
    }
    Record &r = m_s.Strips[m_next];
    r = Record{};
    r[StripField::StripType] = StripKind::Scene;
    r[StripField::DayNight] = heading.DayNight;
    r[StripField::IntExt] = heading.IntExt;
    r[StripField::ScriptPage] = heading.ScriptPage;
    r[StripField::Location] = heading.Location;
    r[StripField::BreakdownNo] = QString::number(++m_s.LastBreakdownNo);
    r[StripField::ScriptLine] = QString::number(line);
    r[StripField::Synopsis] = heading.Synopsis;
    r[StripField::SceneNo] = heading.SceneNo.isEmpty() ? QString::number(m_sceneCounter) : heading.SceneNo;
    // Moves on even when the heading has its own number: a first heading numbered 5A and a second
    // without a number give 5A and 2.
    ++m_sceneCounter;
    m_lastMeasured = heading.Pages.has_value();
    if (m_lastMeasured)
        r[StripField::Pages] = FormatGeneral(*heading.Pages);
    // The counter has already moved on when the label is written.
    if (m_progress)
        m_progress->sceneAdded(QStringLiteral("Import progress : ") + QString::number(m_sceneCounter)
                               + QStringLiteral(" - ") + heading.Location);
    ++m_next;
    m_headingLine = line;
    // Kept current, so that a reader stopped half-way leaves a board that shows what it made.
    m_s.StripCount = m_next - 1;
    return true;
}

bool ScriptBuilder::AddCharacter(const QString &cue)
{
    // Every element was made here, so the two look-ups stand for searching the table: for a
    // description equal in capitals, then for the first one equal as written.
    const QString name = CharacterName(cue);
    const QString upper = name.toUpper();
    if (!m_byCapitals.contains(upper)) {
        if (m_s.ElementCount >= MaxElements)
            return false;
        Record &r = m_s.ElementTable[++m_s.ElementCount];
        r = Record{};
        r[ElementField::Description] = name;
        r[ElementField::Category] = QStringLiteral("1");
        r[ElementField::ShowOnBoard] = QStringLiteral("1");
        r[ElementField::ElementID] = QString::number(m_s.ElementCount);
        m_byCapitals.insert(upper, m_s.ElementCount);
        m_byName.insert(name, m_s.ElementCount);  // new in capitals, so new as written too
    }
    if (m_next == 1)
        return true;  // before the first heading: an element of no scene
    if (const auto it = m_byName.constFind(name); it != m_byName.cend())
        m_s.AssignElement(m_next - 1, it.value());
    return true;
}

bool ScriptBuilder::AddTagged(int category, const QString &label)
{
    if (category == 1)
        return AddCharacter(label);
    // Such a tag is passed over with true, since false tells the reader that the table is full.
    // The range also keeps the index into CategoryAbbrevs within 2 to 15.
    if (category < 2 || category > 15 || label.isEmpty())
        return true;
    // The category is part of the key, so "Knife" in categories 3 and 6 makes two elements, "3
    // KNIFE" and "6 KNIFE". The first spelling met stays as the description.
    const QString key = QString::number(category) + QLatin1Char(' ') + label.toUpper();
    auto it = m_tagged.constFind(key);
    if (it == m_tagged.cend()) {
        if (m_s.ElementCount >= MaxElements)
            return false;
        Record &r = m_s.ElementTable[++m_s.ElementCount];
        r = Record{};
        r[ElementField::Description] = label;
        r[ElementField::Category] = QString::number(category);
        r[ElementField::ElementID] = CategoryAbbrevs[category];
        it = m_tagged.insert(key, m_s.ElementCount);
    }
    if (m_next > 1)
        m_s.AssignElement(m_next - 1, it.value());
    return true;
}

void ScriptBuilder::Finish(int lineCount)
{
    // Unlike in AddHeading, the length is not cut to eighths: 11 lines at 55 a page give 0.2.
    if (m_next > 1 && !m_lastMeasured) {
        m_s.strip(m_next - 1, StripField::Pages) =
            FormatGeneral(double(qint64(lineCount) - m_headingLine) / m_linesPerPage);
    }
    close();
}

void ScriptBuilder::close()
{
    // Finish and the destructor both come here; the flag lets the closing steps run once, so one
    // busy(false) answers the constructor's busy(true).
    if (m_closed)
        return;
    m_closed = true;
    m_s.StripCount = m_next - 1;
    m_s.SetHScroll(1);
    m_s.SetVScroll(1);
    m_s.SetModified();
    m_s.listener().repaintBoard();
    m_s.listener().busy(false);
}

} // namespace kv
