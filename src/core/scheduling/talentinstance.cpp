/*
 * Reads a talent scheduling instance from text: a name on the first line, then the scene and actor
 * counts, a row of 0/1 flags and a cost for each actor, and one duration per scene. Words splits
 * the bytes once and keeps the line of each word; ReadTalentInstance then takes the numbers
 * strictly in that order. The first fault ends the reading with a message that starts with a line
 * number, so a caller gets a complete instance or none.
 */
#include "core/scheduling/talentscheduling.h"

#include <QList>

#include <algorithm>

namespace kv {

namespace {

// Limits that keep every sum the solver forms well inside 64 bits.
constexpr long long MaxScenes = 1000;
constexpr long long MaxActors = 1000;
constexpr long long MaxCost = 1000000;
// At the limits the durations add up to 1000 * 10000 = 10^7; times a cost of 10^6 for each of 1000
// actors that is 10^16, while a long long holds about 9.2 * 10^18.
constexpr long long MaxDuration = 10000;

struct Word {
    QByteArray text;
    int line = 0;
};

class Words {
public:
    explicit Words(const QByteArray &text)
    {
        int line = 1;
        qsizetype i = 0;
        // Line 1 is the name.
        while (i < text.size() && text[i] != '\n')
            ++i;
        m_name = text.left(i);
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                ++line;
                ++i;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < text.size() && !QByteArray(" \t\r\n\f\v").contains(text[i]))
                ++i;
            m_words.append({text.mid(start, i - start), line});
        }
        // A missing number has no word of its own, so its message points to the line of the last
        // word present.
        m_lastLine = m_words.isEmpty() ? 1 : m_words.last().line;
    }

    QString Name() const { return QString::fromUtf8(m_name).trimmed(); }
    bool AtEnd() const { return m_next >= m_words.size(); }
    // Valid only while AtEnd() is false.
    const Word &Peek() const { return m_words[m_next]; }

    // The next whole number from low to high; on a fault sets *error and returns false.
    bool Take(long long low, long long high, const QString &what, long long *value, QString *error)
    {
        if (AtEnd()) {
            *error = QStringLiteral("%1: %2 is missing").arg(m_lastLine).arg(what);
            return false;
        }
        const Word &w = m_words[m_next++];
        bool ok = false;
        const long long v = w.text.toLongLong(&ok);
        // toLongLong also accepts a sign, so "+5" or "-0" could pass the range check; leading
        // zeros as in "007" remain valid.
        const bool digits = std::all_of(w.text.begin(), w.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!ok || !digits || v < low || v > high) {
            // The file's own text goes in with or after the other arguments, so a "%1" inside it
            // is not taken for a place marker.
            const QString found = QString::fromUtf8(w.text.left(40));
            *error = low == 0 && high == 1
                         ? QStringLiteral("%1: %2 must be 0 or 1, not \"%3\"").arg(w.line).arg(what, found)
                         : QStringLiteral("%1: %2 must be a whole number from %3 to %4, not \"%5\"")
                               .arg(w.line)
                               .arg(what)
                               .arg(low)
                               .arg(high)
                               .arg(found);
            return false;
        }
        *value = v;
        return true;
    }

private:
    QByteArray m_name;
    QList<Word> m_words;
    qsizetype m_next = 0;
    int m_lastLine = 1;
};

} // namespace

std::optional<TalentInstance> ReadTalentInstance(const QByteArray &text, QString *error)
{
    QString dummy;
    QString *err = error ? error : &dummy;
    if (text.trimmed().isEmpty()) {
        *err = QStringLiteral("1: the file is empty");
        return std::nullopt;
    }
    Words words(text);
    TalentInstance instance;
    instance.name = words.Name();
    long long n = 0, m = 0;
    if (!words.Take(1, MaxScenes, QStringLiteral("the number of scenes"), &n, err)
        || !words.Take(1, MaxActors, QStringLiteral("the number of actors"), &m, err))
        return std::nullopt;
    TalentProblem &problem = instance.problem;
    problem.sceneCount = int(n);
    problem.actors.resize(size_t(m));
    for (long long a = 0; a < m; ++a) {
        for (long long s = 0; s < n; ++s) {
            long long v = 0;
            if (!words.Take(0, 1, QStringLiteral("actor %1, scene %2").arg(a + 1).arg(s + 1), &v, err))
                return std::nullopt;
            // Scene numbers are stored from 0 and in ascending order: the flags 1 0 1 give scenes
            // 0 and 2. Messages count from 1.
            if (v)
                problem.actors[size_t(a)].scenes.push_back(int(s));
        }
        long long cost = 0;
        if (!words.Take(0, MaxCost, QStringLiteral("the cost of actor %1").arg(a + 1), &cost, err))
            return std::nullopt;
        problem.actors[size_t(a)].rate = double(cost);
    }
    for (long long s = 0; s < n; ++s) {
        long long d = 0;
        if (!words.Take(0, MaxDuration, QStringLiteral("the duration of scene %1").arg(s + 1), &d, err))
            return std::nullopt;
        problem.durations.push_back(d);
    }
    // A surplus word often means that a count near the top is too small, so it is a fault too.
    if (!words.AtEnd()) {
        *err = QStringLiteral("%1: unexpected \"%2\" after the last duration")
                   .arg(words.Peek().line)
                   .arg(QString::fromUtf8(words.Peek().text.left(40)));
        return std::nullopt;
    }
    return instance;
}

} // namespace kv
