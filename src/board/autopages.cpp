/*
 * Divides the board into days by inserting a divider strip where the running page total passes the
 * maximum. AutoPagesPerDay edits the table while walking it, so each insert moves the strips still
 * to come and the loop index is corrected by the number that went in. A full table does not stop
 * the walk: dividers without room are counted and reported in the result's message. When the
 * caller is asked about a long scene, the table already holds the dividers added so far.
 */
#include "board/autopages.h"

#include "document/textutil.h"

#include <algorithm>
#include <cmath>

namespace kv {

QString AutoPagesQuestion(const QString &sceneNo, int max)
{
    return QStringLiteral("Scene ") + sceneNo + QStringLiteral(" is longer than ") + QString::number(max)
           + QStringLiteral(" pages. \n\nWould you like Kelvandrossa to add dividers and / or allow "
                            "for the additional pages in the next day?\n\n");
}

QString AutoPagesBoardFullText(int missed)
{
    return QStringLiteral("The board is full: %1 day divider(s) could not be added, as the "
                          "production board can hold at most %2 strips.")
        .arg(missed)
        .arg(MaxStrips);
}

namespace {

class AutoDivider {
public:
    AutoDivider(Schedule &s, AutoPagesResult &result) : m_s(s), m_result(result) {}

    // Inserts up to d bare dividers at p; returns how many went in.
    int insert(int p, int d)
    {
        const int room = std::max(0, MaxStrips - m_s.StripCount);
        const int n = std::min(d, room);
        if (n > 0) {
            auto base = m_s.Strips.begin();
            // Moves from the back because the two ranges overlap. With 5 strips, p = 3 and n = 2,
            // strips 3 to 5 go to 5 to 7, and 3 and 4 become dividers. For p = StripCount + 1
            // nothing moves and the dividers are appended.
            std::move_backward(base + p, base + m_s.StripCount + 1, base + m_s.StripCount + n + 1);
            for (int j = p; j < p + n; ++j) {
                m_s.Strips[j] = Record{};
                m_s.strip(j, StripField::StripType) = StripKind::Divider;
            }
            m_s.StripCount += n;
        }
        m_result.DividersAdded += n;
        m_result.DividersMissed += d - n;
        return n;
    }

private:
    Schedule &m_s;
    AutoPagesResult &m_result;
};

void SelectAlone(Schedule &s, int i)
{
    s.SetHScroll(i);
    s.SelectedStrip = s.SelectionEnd = i;
    s.SelectedElement = -1;
    s.listener().updateControls();
    s.listener().repaintBoard();
}

} // namespace

AutoPagesResult AutoPagesPerDay(Schedule &s, int max, AutoPagesMode mode, bool removeExisting,
                                const std::function<bool(int strip)> &askSplit)
{
    AutoPagesResult result;
    AutoDivider divider(s, result);
    max = std::max(max, 1);
    // Worked out once, because each answer overwrites mode; testing mode in the loop would end the
    // questions after the first one.
    const bool ask = mode == AutoPagesMode::Ask && askSplit;
    if (mode == AutoPagesMode::Ask && !askSplit)
        mode = AutoPagesMode::Keep;

    s.SaveUndo(AutoPagesCaption);
    if (removeExisting) {
        s.RemoveStripsOfType(StripKind::Divider);
        s.RemoveStripsOfType(StripKind::RestDay);
    }
    float t = 0;  // the day's pages, in single precision like the day totals
    int c = 0;
    // StripCount is read again on each pass, since insert raises it.
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, StripKind::Scene))
            continue;
        if (std::optional<double> pages = ParseNumber(s.strip(i, StripField::Pages))) {
            t += float(*pages);
            ++c;
        }
        // A day of exactly max pages still fits. Scenes whose pages do not parse add nothing to t
        // or c.
        if (!(t > float(max)))
            continue;
        const bool alone = c == 1;
        if (alone) {
            if (ask) {
                SelectAlone(s, i);
                mode = askSplit(i) ? AutoPagesMode::Split : AutoPagesMode::Keep;
            }
            ++i;  // the dividers go after this scene
        }
        const bool split = alone && mode == AutoPagesMode::Split;
        // With max 5, a scene of 8 pages gives trunc(1.6) = 1 divider and carries 3 pages into the
        // next day.
        const int d = split ? int(std::trunc(t / float(max))) : 1;
        // If several scenes filled the day, the divider goes in at i and pushes this scene to i +
        // 1, where the next pass counts it again from zero.
        const int added = divider.insert(i, d);
        t = split ? t - float(max) : 0.0f;
        c = 0;
        // Carry on after the new dividers; with none added, strip i itself comes next.
        i += added - 1;
    }
    // Closes the last day. After a long scene that was kept whole t is 0, so its divider is not
    // doubled.
    if (t > 0 && t <= float(max))
        divider.insert(s.StripCount + 1, 1);

    s.SetScrolls();
    s.SetModified();
    // The inserts have shifted the strip numbers, so an earlier selection would point at other
    // strips.
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SetHScroll(1);
    s.listener().updateControls();
    s.listener().repaintBoard();
    if (result.DividersMissed > 0)
        result.Message = AutoPagesBoardFullText(result.DividersMissed);
    return result;
}

} // namespace kv
