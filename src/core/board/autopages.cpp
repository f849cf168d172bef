#include "core/board/autopages.h"

#include "core/document/textutil.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Builds the divided board in one pass: strips move from `in` to `out` in order, with the
// dividers put between them, instead of each divider shifting the rest of the table.
class DividedBoard {
public:
    DividedBoard(Schedule &s, AutoPagesResult &result) : m_s(s), m_result(result)
    {
        m_in.reserve(s.StripCount);
        for (int i = 1; i <= s.StripCount; ++i)
            m_in.push_back(std::move(s.Strips[i]));
        m_out.reserve(MaxStrips);
    }

    bool atEnd() const { return m_next >= m_in.size(); }
    const Record &current() const { return m_in[m_next]; }
    // Board position the current strip has now.
    int position() const { return int(m_out.size()) + 1; }

    void keepCurrent() { m_out.push_back(std::move(m_in[m_next++])); }

    // Appends up to d bare dividers, as many as the table has room for; returns how many.
    int addDividers(int d)
    {
        const int size = int(m_out.size() + (m_in.size() - m_next));
        const int n = std::clamp(MaxStrips - size, 0, d);
        Record divider;
        divider[StripField::StripType] = StripKind::Divider;
        m_out.insert(m_out.end(), n, divider);
        m_result.DividersAdded += n;
        m_result.DividersMissed += d - n;
        return n;
    }

    // Writes the board as it stands into the table, for the window to show it mid-way.
    void show() const
    {
        int i = 0;
        for (const Record &r : m_out)
            m_s.Strips[++i] = r;
        for (size_t k = m_next; k < m_in.size(); ++k)
            m_s.Strips[++i] = m_in[k];
        m_s.StripCount = i;
    }

    // The board only grows, so every record above the old count is overwritten here.
    void finish()
    {
        int i = 0;
        for (Record &r : m_out)
            m_s.Strips[++i] = std::move(r);
        m_s.StripCount = i;
    }

private:
    Schedule &m_s;
    AutoPagesResult &m_result;
    std::vector<Record> m_in;
    std::vector<Record> m_out;
    size_t m_next = 0;
};

void SelectAlone(Schedule &s, int i)
{
    s.SetHScroll(i);
    s.SelectedStrip = s.SelectionEnd = i;
    s.SelectedElement = -1;
    s.listener().updateControls();
    s.listener().repaintBoard();
}

// Walks the board, putting a divider wherever a day passes the maximum. askSplit is empty
// unless each long scene is to be asked about.
void Divide(Schedule &s, DividedBoard &board, int max, AutoPagesMode mode,
            const std::function<bool(int strip)> &askSplit)
{
    float t = 0;  // the day's pages, in single precision like the day totals
    int c = 0;
    while (!board.atEnd()) {
        const Record &r = board.current();
        if (r[StripField::StripType] != StripKind::Scene) {
            board.keepCurrent();
            continue;
        }
        if (std::optional<double> pages = ParseNumber(r[StripField::Pages])) {
            t += float(*pages);
            ++c;
        }
        if (!(t > float(max))) {
            board.keepCurrent();
            continue;
        }
        if (c == 1) {
            // The scene alone is too long: its dividers go after it.
            if (askSplit) {
                board.show();
                SelectAlone(s, board.position());
                mode = askSplit(board.position()) ? AutoPagesMode::Split : AutoPagesMode::Keep;
            }
            const bool split = mode == AutoPagesMode::Split;
            board.keepCurrent();
            board.addDividers(split ? int(std::trunc(t / float(max))) : 1);
            t = split ? t - float(max) : 0.0f;
        } else {
            // The day is full before this scene, which then starts the next day and is
            // counted again, whether or not the divider found room.
            board.addDividers(1);
            t = 0;
        }
        c = 0;
    }
    if (t > 0 && t <= float(max))
        board.addDividers(1);
}

} // namespace

AutoPagesResult AutoPagesPerDay(Schedule &s, int max, AutoPagesMode mode, bool removeExisting,
                                const std::function<bool(int strip)> &askSplit)
{
    AutoPagesResult result;
    const bool ask = mode == AutoPagesMode::Ask && askSplit;
    if (mode == AutoPagesMode::Ask)
        mode = AutoPagesMode::Keep;  // until the first answer; without a question, keep

    s.SaveUndo(AutoPagesCaption);
    if (removeExisting) {
        s.RemoveStripsOfType(StripKind::Divider);
        s.RemoveStripsOfType(StripKind::RestDay);
    }
    DividedBoard board(s, result);
    Divide(s, board, std::max(max, 1), mode, ask ? askSplit : std::function<bool(int)>());
    board.finish();

    s.SetScrolls();
    s.SetModified();
    s.SelectedStrip = s.SelectionEnd = 0;
    s.SetHScroll(1);
    s.listener().updateControls();
    s.listener().repaintBoard();
    if (result.DividersMissed > 0)
        result.Message = AutoPagesBoardFullText(result.DividersMissed);
    return result;
}

} // namespace kv
