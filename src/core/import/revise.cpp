#include "core/import/revise.h"

#include "core/board/dividers.h"
#include "core/document/assignmentlist.h"
#include "core/document/csvexport.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/import/screenplay.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>

namespace kv {

namespace {

// ---------------------------------------------------------------- the revision

// One scene of the revised script, in script order.
struct RevScene {
    QString Number;       // the script's own number, empty when it gives none
    QString NumberToken;  // a plain-text heading's number as written before it ("12.")
    bool Omitted = false; // the heading reads OMITTED: the scene is out
    int TempStrip = 0;    // the strip the import made of it; 0 for an OMITTED line of no heading
};

struct Revision {
    std::unique_ptr<Schedule> Temp = std::make_unique<Schedule>();  // the script as import makes it
    std::vector<RevScene> Scenes;
    bool Numbered = false;  // some scene carries a number of its own
    bool Stopped = false;   // more scenes or characters than a schedule holds
};

QString Key(const QString &number)
{
    return number.trimmed().toUpper();
}

// "OMITTED", "OMIT", "SCENE OMITTED": what a locked script leaves of a scene that is out.
bool IsOmittedText(const QString &text)
{
    QString s = text.simplified().toUpper();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("OMITTED") || s == QLatin1String("OMIT") || s == QLatin1String("SCENE OMITTED")
        || s == QLatin1String("OMITTED SCENE");
}

const QString NumberPattern = QStringLiteral("[A-Z]{0,2}[0-9]{1,5}[A-Z]{0,3}");

// A plain-text line "12 OMITTED 12" (either number may be left out); the number, or an empty
// text for a line of no number; nothing when the line is no such line.
std::optional<QString> OmittedLine(const QString &cleaned)
{
    static const QRegularExpression form(QStringLiteral("^(?:(%1)\\.?\\s+)?((?:SCENE\\s+)?OMIT(?:TED)?(?:\\s+SCENE)?)"
                                                        "\\.?(?:\\s+(%1)\\.?)?$")
                                             .arg(NumberPattern));
    const QRegularExpressionMatch m = form.match(cleaned);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
}

// Fountain leaves "OMITTED #12#" that is no heading as action.
std::optional<QString> OmittedAction(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:SCENE\\s+)?OMIT(?:TED)?\\.?\\s*#([A-Za-z0-9.\\-]{1,20})#\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

// The number a plain-text heading carries before its INT./EXT. ("12 INT. HOUSE - DAY 12"),
// as written, or empty.
QString PlainHeadingNumberToken(const QString &cleaned)
{
    static const QRegularExpression form(
        QStringLiteral("^(%1\\.?)\\s+(?:INT|EXT|I/E|EST)[\\s./]").arg(NumberPattern));
    const QRegularExpressionMatch m = form.match(cleaned + QLatin1Char(' '));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString TokenNumber(QString token)
{
    while (token.endsWith(QLatin1Char('.')))
        token.chop(1);
    return token;
}

// Reads the revision through the import, into a schedule of its own, and finds each scene's
// own number and the omitted ones. Empty when done, else why not.
QString ReadRevision(const LoadedScript &script, const PlainTextImportOptions &options, Revision &rev)
{
    if (!script.Ok)
        return script.Message;
    Schedule &temp = *rev.Temp;
    const ScriptImportResult imported = ImportLoadedScript(temp, script, options);
    if (imported.Outcome == ImportOutcome::Unread || imported.Outcome == ImportOutcome::Failed)
        return imported.Message.isEmpty() ? ImportErrorMessage : imported.Message;
    if (imported.Outcome == ImportOutcome::Stopped) {
        rev.Stopped = true;
        return QString();
    }

    if (script.Format == ScriptFormat::PlainText) {
        // Headings are the strips, in line order; OMITTED lines stand between them.
        int next = 1;
        const auto addHeadingsBefore = [&](int line) {
            for (; next <= temp.StripCount; ++next) {
                const int at = ParseIntOr(temp.strip(next, StripField::ScriptLine), 0);
                if (at >= line)
                    break;
                RevScene scene;
                scene.TempStrip = next;
                if (at >= 0 && at < script.Lines.size())
                    scene.NumberToken = PlainHeadingNumberToken(CleanLine(script.Lines[at]));
                scene.Number = TokenNumber(scene.NumberToken);
                rev.Scenes.push_back(scene);
            }
        };
        for (int i = 0; i < int(script.Lines.size()); ++i) {
            const QString s = CleanLine(script.Lines[i]);
            if (!IsCapitalLine(s))
                continue;
            if (const std::optional<QString> number = OmittedLine(s)) {
                addHeadingsBefore(i);
                RevScene scene;
                scene.Omitted = true;
                scene.Number = *number;
                rev.Scenes.push_back(scene);
            }
        }
        addHeadingsBefore(int(script.Lines.size()) + 1);
    } else {
        int strip = 0;
        for (const ScriptParagraph &p : script.Script.Paragraphs) {
            if (p.Kind == ParagraphKind::SceneHeading) {
                if (++strip > temp.StripCount)
                    break;
                RevScene scene;
                scene.TempStrip = strip;
                scene.Number = p.SceneNo.trimmed();
                scene.Omitted = IsOmittedText(p.Text);
                rev.Scenes.push_back(scene);
            } else if (p.Kind == ParagraphKind::Action) {
                if (const std::optional<QString> number = OmittedAction(p.Text)) {
                    RevScene scene;
                    scene.Omitted = true;
                    scene.Number = *number;
                    rev.Scenes.push_back(scene);
                }
            }
        }
    }
    rev.Numbered = std::any_of(rev.Scenes.begin(), rev.Scenes.end(),
                               [](const RevScene &s) { return !s.Number.isEmpty(); });
    return QString();
}

// ---------------------------------------------------------------- scene numbers

// Scene numbers in script order: 1 < A2 < 2 < 2A < 2B < 3; numbers without digits last.
struct NumberOrder {
    bool HasDigits = false;
    qint64 Value = 0;
    QString Prefix, Suffix, Text;

    explicit NumberOrder(const QString &number) : Text(Key(number))
    {
        static const QRegularExpression form(QStringLiteral("^([A-Z]*)([0-9]{1,12})(.*)$"));
        const QRegularExpressionMatch m = form.match(Text);
        if (m.hasMatch()) {
            HasDigits = true;
            Prefix = m.captured(1);
            Value = m.captured(2).toLongLong();
            Suffix = m.captured(3);
        }
    }
    bool operator<(const NumberOrder &o) const
    {
        if (HasDigits != o.HasDigits)
            return HasDigits;
        if (!HasDigits)
            return Text < o.Text;
        if (Value != o.Value)
            return Value < o.Value;
        // A lettered prefix comes before the plain number (A2 before 2).
        if (Prefix.isEmpty() != o.Prefix.isEmpty())
            return !Prefix.isEmpty();
        if (Prefix != o.Prefix)
            return Prefix.size() != o.Prefix.size() ? Prefix.size() < o.Prefix.size() : Prefix < o.Prefix;
        if (Suffix.size() != o.Suffix.size())
            return Suffix.size() < o.Suffix.size();
        return Suffix < o.Suffix;
    }
};

// The letters after "": A ... Z, AA ... ZZ, AAA ...
QString NextLetters(const QString &letters)
{
    QString s = letters;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s[i] < u'Z') {
            s[i] = QChar(s[i].unicode() + 1);
            return s;
        }
        s[i] = u'A';
    }
    return QLatin1Char('A') + s;
}

// The number after `base` with the next free letter: 2 gives 2A, then 2B; 2A gives 2B.
QString LetteredAfter(const QString &base, const QSet<QString> &taken)
{
    const QString b = Key(base);
    qsizetype lastDigit = -1;
    for (qsizetype i = b.size() - 1; i >= 0; --i) {
        if (b[i].isDigit()) {
            lastDigit = i;
            break;
        }
    }
    QString stem = b, letters;
    if (lastDigit >= 0) {
        const QString tail = b.mid(lastDigit + 1);
        bool allLetters = !tail.isEmpty();
        for (QChar c : tail)
            allLetters = allLetters && c >= u'A' && c <= u'Z';
        if (allLetters || tail.isEmpty()) {
            stem = b.left(lastDigit + 1);
            letters = tail;
        }
    }
    for (int guard = 0; guard < 100000; ++guard) {
        letters = NextLetters(letters);
        if (!taken.contains(stem + letters))
            return stem + letters;
    }
    return stem + letters;
}

// A scene before the first numbered one: A1, then B1 (as before scene 1 of a locked script).
QString LetteredBefore(const QString &next, const QSet<QString> &taken)
{
    QString letters;
    for (int guard = 0; guard < 100000; ++guard) {
        letters = NextLetters(letters);
        if (!taken.contains(letters + Key(next)))
            break;
    }
    return letters + Key(next);
}

// ---------------------------------------------------------------- comparing scenes

QString PagesText(const QString &pages)
{
    const std::optional<double> x = ParseNumber(pages);
    if (!x)
        return pages;
    const QString text = PagesToText(*x);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString HeadingText(const Record &r)
{
    const QString &ie = r[StripField::IntExt];
    QString prefix = ie == QLatin1String("I")     ? QStringLiteral("INT. ")
                     : ie == QLatin1String("E")   ? QStringLiteral("EXT. ")
                     : ie == QLatin1String("I/E") ? QStringLiteral("INT./EXT. ")
                                                  : QString();
    return prefix + r[StripField::Location] + DayNightSuffix(r[StripField::DayNight]);
}

bool Known(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("?");
}

// The cast names of a strip (descriptions in capitals, in assignment order) and its other
// elements.
struct StripElements {
    QStringList Cast;       // in capitals
    QList<int> CastElements;
    QList<int> Others;
};

StripElements ElementsOf(const Schedule &s, int strip, bool skipOmitted)
{
    StripElements out;
    ForEachAssignmentEntry(s.strip(strip, StripField::Elements), [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        if (!e || *e < 1 || *e > s.ElementCount)
            return;
        if (s.element(*e, ElementField::Category).trimmed() == QLatin1String("1")) {
            const QString name = s.element(*e, ElementField::Description).toUpper();
            // An OMITTED line read as a cue by the plain-text rules is no character.
            if (skipOmitted && (IsOmittedText(name) || OmittedLine(name)))
                return;
            if (!out.Cast.contains(name)) {
                out.Cast << name;
                out.CastElements << *e;
            }
        } else {
            out.Others << *e;
        }
    });
    return out;
}

// ---------------------------------------------------------------- alignment

struct AlignFeatures {
    int Location = 0;
    QString IntExt, DayNight, Synopsis, Pages;
    std::vector<int> Cast;  // sorted name ids
};

bool Compatible(const QString &a, const QString &b)
{
    return !Known(a) || !Known(b) || a == b;
}

// How much a board scene and a revision scene are alike; 0 when they cannot be the same scene:
// the same location, or (for a scene that moved) two or more characters, at least half of
// either cast, in the same kind of heading.
int Weight(const AlignFeatures &b, const AlignFeatures &r)
{
    const bool sameLocation = b.Location == r.Location;
    size_t common = 0;
    for (size_t i = 0, j = 0; i < b.Cast.size() && j < r.Cast.size();) {
        if (b.Cast[i] == r.Cast[j]) {
            ++common, ++i, ++j;
        } else if (b.Cast[i] < r.Cast[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    const bool sameKind = Compatible(b.IntExt, r.IntExt) && Compatible(b.DayNight, r.DayNight);
    const bool sameCast = common >= 2 && 2 * common >= std::max(b.Cast.size(), r.Cast.size()) && sameKind;
    if (!sameLocation && !sameCast)
        return 0;
    int w = sameLocation ? 1000 : 400;
    if (Compatible(b.IntExt, r.IntExt))
        w += 100;
    if (Compatible(b.DayNight, r.DayNight))
        w += 100;
    const size_t differ = b.Cast.size() + r.Cast.size() - 2 * common;
    w += 20 * int(common) - 10 * int(differ);
    if (!r.Synopsis.isEmpty() && r.Synopsis == b.Synopsis)
        w += 50;
    if (r.Pages == b.Pages)
        w += 30;
    return std::max(w, 1);
}

// Order-keeping alignment with the largest total weight: for each revision scene the board
// scene it matches, or -1. Ties go to the earlier board scene.
std::vector<int> Align(const std::vector<AlignFeatures> &board, const std::vector<AlignFeatures> &rev)
{
    const size_t n = rev.size(), m = board.size();
    std::vector<int> best((n + 1) * (m + 1), 0);
    const auto at = [m, &best](size_t i, size_t j) -> int & { return best[i * (m + 1) + j]; };
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            int v = std::max(at(i - 1, j), at(i, j - 1));
            if (rev[i - 1].Location == board[j - 1].Location || !board[j - 1].Cast.empty()) {
                if (const int w = Weight(board[j - 1], rev[i - 1]); w > 0)
                    v = std::max(v, at(i - 1, j - 1) + w);
            }
            at(i, j) = v;
        }
    }
    std::vector<int> match(n, -1);
    size_t i = n, j = m;
    while (i > 0 && j > 0) {
        if (at(i, j) == at(i - 1, j)) {
            --i;
        } else if (at(i, j) == at(i, j - 1)) {
            --j;
        } else {
            match[i - 1] = int(j - 1);
            --i, --j;
        }
    }
    return match;
}

// ---------------------------------------------------------------- the board

int OmittedBannerAt(const Schedule &s)
{
    for (int i = 1; i <= s.StripCount; ++i) {
        if (s.isStripType(i, StripKind::Banner) && s.strip(i, StripField::Synopsis).trimmed() == OmittedBannerText)
            return i;
    }
    return 0;
}

// Follows the board's strips in order: does it end in a NEW SCENES banner with only scenes
// after it, so that more new scenes join them?
struct NewScenesTail {
    bool Open = false;
    void feed(const Record &r)
    {
        if (r[StripField::StripType] == StripKind::Banner && r[StripField::Synopsis].trimmed() == NewScenesBannerText)
            Open = true;
        else if (r[StripField::StripType] != StripKind::Scene)
            Open = false;
    }
};

Record BannerRecord(const Schedule &s, const QString &text)
{
    Record r;
    r[StripField::StripType] = StripKind::Banner;
    r[StripField::Synopsis] = text;
    r[StripField::BannerColours] = DefaultBannerColours(s);
    r[StripField::BannerDays] = QStringLiteral("0");
    r[StripField::Pages] = QStringLiteral("0");
    return r;
}

QString JoinDetails(const QStringList &parts)
{
    return parts.join(QStringLiteral("; "));
}

// Builds the plan; the revision has been read.
class Planner {
public:
    Planner(const Schedule &board, Revision &rev) : m_s(board), m_rev(rev), m_temp(*rev.Temp) {}

    RevisionPlan run();

private:
    void matchByNumber();
    void matchByHeadings();
    void numberNewScenes();
    int castElement(const QString &capitals, const QString &name);
    int otherElement(int tempElement);
    // What the matched strip takes from the revision: the fields and cast to write, in words.
    QStringList compare(int strip, const RevScene &scene, RevisionPlan::StripUpdate &update);
    Record newScene(const RevScene &scene, const QString &number);
    QString revLocation(const RevScene &scene) const;

    const Schedule &m_s;
    Revision &m_rev;
    const Schedule &m_temp;
    std::vector<int> m_boardScenes;     // scene strips in script order
    std::vector<int> m_match;           // per revision scene: board strip, or 0
    std::vector<QString> m_numbers;     // per revision scene: number when added
    std::vector<bool> m_matched;        // per board strip
    int m_omittedAt = 0;
    QHash<QString, int> m_cast;         // board cast by description in capitals
    QHash<QString, int> m_others;       // other elements by category and description
    RevisionPlan m_plan;
};

QString Planner::revLocation(const RevScene &scene) const
{
    QString location = m_temp.strip(scene.TempStrip, StripField::Location);
    // The plain-text rules leave a heading's number in front of its location.
    if (!scene.NumberToken.isEmpty() && location.startsWith(scene.NumberToken + QLatin1Char(' ')))
        location = location.mid(scene.NumberToken.size() + 1).trimmed();
    return location;
}

void Planner::matchByNumber()
{
    // The board's scene strips by number, in board order.
    QHash<QString, QList<int>> byNumber;
    for (int i = 1; i <= m_s.StripCount; ++i)
        if (m_s.isStripType(i, StripKind::Scene))
            byNumber[Key(m_s.strip(i, StripField::SceneNo))].append(i);
    const auto take = [this](size_t scene, const QList<int> &strips) {
        for (int strip : strips) {
            if (!m_matched[size_t(strip)]) {
                m_match[scene] = strip;
                m_matched[size_t(strip)] = true;
                return true;
            }
        }
        return false;
    };

    // The script's own numbers first: the k-th scene of a number takes the k-th strip of that
    // number, so a duplicate number is added once and found again the next time.
    QSet<QString> own;
    for (size_t i = 0; i < m_rev.Scenes.size(); ++i) {
        if (m_rev.Scenes[i].Number.isEmpty())
            continue;
        m_numbers[i] = m_rev.Scenes[i].Number;
        own.insert(Key(m_numbers[i]));
        take(i, byNumber.value(Key(m_numbers[i])));
    }
    // The plain-text import numbers its strips by count and leaves the script's number in front
    // of the location ("12 HOUSE"): the scenes still unmatched look there.
    static const QRegularExpression leading(QStringLiteral("^(%1)\\.?\\s").arg(NumberPattern));
    QHash<QString, QList<int>> byLocation;
    for (int i = 1; i <= m_s.StripCount; ++i) {
        if (!m_s.isStripType(i, StripKind::Scene) || m_matched[size_t(i)])
            continue;
        const QRegularExpressionMatch m = leading.match(m_s.strip(i, StripField::Location));
        if (m.hasMatch() && Key(m.captured(1)) != Key(m_s.strip(i, StripField::SceneNo)))
            byLocation[Key(m.captured(1))].append(i);
    }
    for (size_t i = 0; i < m_rev.Scenes.size() && !byLocation.isEmpty(); ++i)
        if (!m_numbers[i].isEmpty() && m_match[i] == 0)
            take(i, byLocation.value(Key(m_numbers[i])));

    // A scene of no number: the number of the scene before it plus the next free letter among
    // the script's numbers (2A, then 2B), as an earlier update gave it; else the count of
    // headings so far, as the import numbered it, unless the script uses that number itself.
    QSet<QString> taken = own;
    QString last;
    for (size_t i = 0; i < m_rev.Scenes.size(); ++i) {
        const RevScene &scene = m_rev.Scenes[i];
        if (!scene.Number.isEmpty()) {
            last = m_match[i] > 0 ? m_s.strip(m_match[i], StripField::SceneNo) : scene.Number;
            continue;
        }
        if (scene.Omitted || scene.TempStrip == 0)
            continue;
        QString number;
        if (last.isEmpty()) {
            QString next;
            for (size_t j = i + 1; j < m_rev.Scenes.size() && next.isEmpty(); ++j)
                next = m_rev.Scenes[j].Number;
            number = LetteredBefore(next, taken);
        } else {
            number = LetteredAfter(last, taken);
        }
        taken.insert(Key(number));
        m_numbers[i] = number;
        const QString counted = Key(m_temp.strip(scene.TempStrip, StripField::SceneNo));
        if (!take(i, byNumber.value(Key(number))) && !own.contains(counted))
            take(i, byNumber.value(counted));
        last = m_match[i] > 0 ? m_s.strip(m_match[i], StripField::SceneNo) : number;
    }
}

void Planner::matchByHeadings()
{
    QHash<QString, int> locations, names;
    const auto locationId = [&locations](const QString &location) {
        const QString key = location.simplified().toUpper();
        auto it = locations.constFind(key);
        if (it == locations.cend())
            it = locations.insert(key, int(locations.size()));
        return it.value();
    };
    const auto features = [&](const Schedule &s, int strip, const QString &location, bool fromScript) {
        AlignFeatures f;
        f.Location = locationId(location);
        f.IntExt = s.strip(strip, StripField::IntExt);
        f.DayNight = s.strip(strip, StripField::DayNight);
        f.Synopsis = s.strip(strip, StripField::Synopsis).trimmed();
        f.Pages = PagesText(s.strip(strip, StripField::Pages));
        for (const QString &name : ElementsOf(s, strip, fromScript).Cast) {
            auto it = names.constFind(name);
            if (it == names.cend())
                it = names.insert(name, int(names.size()));
            f.Cast.push_back(it.value());
        }
        std::sort(f.Cast.begin(), f.Cast.end());
        return f;
    };
    std::vector<AlignFeatures> board, rev;
    board.reserve(m_boardScenes.size());
    for (int strip : m_boardScenes)
        board.push_back(features(m_s, strip, m_s.strip(strip, StripField::Location), false));
    std::vector<size_t> revIndex;
    for (size_t i = 0; i < m_rev.Scenes.size(); ++i) {
        const RevScene &scene = m_rev.Scenes[i];
        if (scene.Omitted || scene.TempStrip == 0)
            continue;
        rev.push_back(features(m_temp, scene.TempStrip, revLocation(scene), true));
        revIndex.push_back(i);
    }
    const std::vector<int> match = Align(board, rev);
    for (size_t k = 0; k < match.size(); ++k) {
        if (match[k] < 0)
            continue;
        const int strip = m_boardScenes[size_t(match[k])];
        m_match[revIndex[k]] = strip;
        m_matched[size_t(strip)] = true;
    }
}

void Planner::numberNewScenes()
{
    // The number of the scene before in the revision plus the next free letter, free among
    // every number on the board.
    QSet<QString> taken;
    for (int strip : m_boardScenes)
        taken.insert(Key(m_s.strip(strip, StripField::SceneNo)));
    const bool emptyBoard = m_boardScenes.empty();
    QString last;
    int position = 0;
    for (size_t i = 0; i < m_rev.Scenes.size(); ++i) {
        const RevScene &scene = m_rev.Scenes[i];
        if (scene.Omitted || scene.TempStrip == 0)
            continue;
        ++position;
        if (m_match[i] > 0) {
            last = m_s.strip(m_match[i], StripField::SceneNo);
            continue;
        }
        QString number;
        if (!last.isEmpty()) {
            number = LetteredAfter(last, taken);
        } else {
            QString next;
            for (size_t j = i + 1; j < m_rev.Scenes.size() && next.isEmpty(); ++j)
                if (m_match[j] > 0)
                    next = m_s.strip(m_match[j], StripField::SceneNo).trimmed();
            if (!next.isEmpty() && !emptyBoard)
                number = LetteredBefore(next, taken);
            else if (!taken.contains(QString::number(position)))
                number = QString::number(position);
            else
                number = LetteredAfter(QString::number(position), taken);
        }
        m_numbers[i] = number;
        taken.insert(Key(number));
        last = number;
    }
}

int Planner::castElement(const QString &capitals, const QString &name)
{
    if (const auto it = m_cast.constFind(capitals); it != m_cast.cend())
        return it.value();
    // A new character becomes a cast element as on import, with the next free cast number.
    int highest = 0;
    for (int e = 1; e <= m_s.ElementCount; ++e)
        if (m_s.element(e, ElementField::Category).trimmed() == QLatin1String("1"))
            highest = std::max(highest, ParseIntOr(m_s.element(e, ElementField::ElementID), 0));
    for (const Record &r : m_plan.NewElements)
        if (r[ElementField::Category] == QLatin1String("1"))
            highest = std::max(highest, ParseIntOr(r[ElementField::ElementID], 0));
    Record r;
    r[ElementField::Description] = name;
    r[ElementField::Category] = QStringLiteral("1");
    r[ElementField::ShowOnBoard] = QStringLiteral("1");
    r[ElementField::ElementID] = QString::number(highest + 1);
    m_plan.NewElements.push_back(r);
    const int number = m_s.ElementCount + int(m_plan.NewElements.size());
    m_cast.insert(capitals, number);
    return number;
}

int Planner::otherElement(int tempElement)
{
    const Record &t = m_temp.ElementTable[size_t(tempElement)];
    const QString key = t[ElementField::Category].trimmed() + QLatin1Char('\n') + t[ElementField::Description].toUpper();
    if (const auto it = m_others.constFind(key); it != m_others.cend())
        return it.value();
    m_plan.NewElements.push_back(t);
    const int number = m_s.ElementCount + int(m_plan.NewElements.size());
    m_others.insert(key, number);
    return number;
}

QStringList Planner::compare(int strip, const RevScene &scene, RevisionPlan::StripUpdate &update)
{
    const Record &b = m_s.Strips[size_t(strip)];
    const Record &r = m_temp.Strips[size_t(scene.TempStrip)];
    QStringList details;
    const auto take = [&](int field, const QString &value, const QString &label, bool inWords) {
        update.Fields.emplace_back(field, value);
        if (inWords)
            details << label + QLatin1Char(' ') + (b[field].isEmpty() ? QStringLiteral("(none)") : b[field])
                           + QStringLiteral(" -> ") + value;
        else
            details << label;
    };
    if (Known(r[StripField::IntExt]) && r[StripField::IntExt] != b[StripField::IntExt])
        take(StripField::IntExt, r[StripField::IntExt], QStringLiteral("int/ext"), true);
    const QString location = revLocation(scene);
    // A board imported from the same plain text holds the number in front of the location.
    const bool sameLocation = location == b[StripField::Location]
        || (!scene.NumberToken.isEmpty() && b[StripField::Location] == scene.NumberToken + QLatin1Char(' ') + location);
    if (!location.isEmpty() && !sameLocation)
        take(StripField::Location, location, QStringLiteral("location"), true);
    if (Known(r[StripField::DayNight]) && r[StripField::DayNight] != b[StripField::DayNight])
        take(StripField::DayNight, r[StripField::DayNight], QStringLiteral("day/night"), true);
    const QString page = r[StripField::ScriptPage].trimmed();
    if (!page.isEmpty() && page != QLatin1String("0") && page != b[StripField::ScriptPage].trimmed())
        take(StripField::ScriptPage, page, QStringLiteral("script page"), true);
    // Pages as the board shows them: a length that shows the same is left as it is.
    if (!r[StripField::Pages].isEmpty() && PagesText(r[StripField::Pages]) != PagesText(b[StripField::Pages])) {
        update.Fields.emplace_back(StripField::Pages, r[StripField::Pages]);
        details << QStringLiteral("pages ") + PagesText(b[StripField::Pages]) + QStringLiteral(" -> ")
                       + PagesText(r[StripField::Pages]);
    }
    const QString synopsis = r[StripField::Synopsis];
    if (!synopsis.trimmed().isEmpty() && synopsis != b[StripField::Synopsis])
        take(StripField::Synopsis, synopsis, QStringLiteral("synopsis changed"), false);

    const StripElements have = ElementsOf(m_s, strip, false);
    const StripElements now = ElementsOf(m_temp, scene.TempStrip, true);
    QStringList joined;
    for (qsizetype k = 0; k < now.Cast.size(); ++k) {
        if (have.Cast.contains(now.Cast[k]))
            continue;
        const int e = castElement(now.Cast[k], m_temp.element(now.CastElements[k], ElementField::Description));
        if (!AssignmentListHas(b[StripField::Elements], e))
            update.Assign.push_back(e);
        joined << now.Cast[k];
    }
    if (!joined.isEmpty())
        details << QStringLiteral("cast + ") + joined.join(QStringLiteral(", "));
    for (const QString &name : have.Cast)
        if (!now.Cast.contains(name))
            details << name + QStringLiteral(" no longer speaks");
    return details;
}

Record Planner::newScene(const RevScene &scene, const QString &number)
{
    Record r = m_temp.Strips[size_t(scene.TempStrip)];
    r[StripField::SceneNo] = number;
    r[StripField::Location] = revLocation(scene);
    r[StripField::BreakdownNo] = QString::number(++m_plan.LastBreakdownNo);
    // Computed by the day calculation on the board.
    r[StripField::ProductionDay].clear();
    r[StripField::ShootDay].clear();
    QStringList elements;
    const StripElements of = ElementsOf(m_temp, scene.TempStrip, true);
    for (qsizetype k = 0; k < of.Cast.size(); ++k) {
        const int e = castElement(of.Cast[k], m_temp.element(of.CastElements[k], ElementField::Description));
        if (!elements.contains(QString::number(e)))
            elements << QString::number(e);
    }
    for (int t : of.Others) {
        const int e = otherElement(t);
        if (!elements.contains(QString::number(e)))
            elements << QString::number(e);
    }
    r[StripField::Elements] = elements.join(QLatin1Char(','));
    return r;
}

RevisionPlan Planner::run()
{
    m_plan.StripCount = m_s.StripCount;
    m_plan.ElementCount = m_s.ElementCount;
    m_plan.LastBreakdownNo = m_s.LastBreakdownNo;
    m_omittedAt = OmittedBannerAt(m_s);
    for (int e = m_s.ElementCount; e >= 1; --e) {
        const Record &r = m_s.ElementTable[size_t(e)];
        const QString category = r[ElementField::Category].trimmed();
        // The first of equal descriptions, as the import finds them.
        if (category == QLatin1String("1"))
            m_cast.insert(r[ElementField::Description].toUpper(), e);
        m_others.insert(category + QLatin1Char('\n') + r[ElementField::Description].toUpper(), e);
    }
    for (int i = 1; i <= m_s.StripCount; ++i)
        if (m_s.isStripType(i, StripKind::Scene))
            m_boardScenes.push_back(i);
    std::stable_sort(m_boardScenes.begin(), m_boardScenes.end(), [this](int a, int b) {
        return NumberOrder(m_s.strip(a, StripField::SceneNo)) < NumberOrder(m_s.strip(b, StripField::SceneNo));
    });

    const size_t n = m_rev.Scenes.size();
    m_match.assign(n, 0);
    m_numbers.assign(n, QString());
    m_matched.assign(size_t(m_s.StripCount) + 1, false);
    if (m_rev.Numbered) {
        matchByNumber();
    } else {
        matchByHeadings();
        numberNewScenes();
    }

    // The rows of the revision's scenes, in script order.
    std::vector<std::optional<RevisionRow>> rows(n);
    std::vector<bool> omit(size_t(m_s.StripCount) + 1, false);
    for (size_t i = 0; i < n; ++i) {
        const RevScene &scene = m_rev.Scenes[i];
        const int strip = m_match[i];
        const bool wasOmitted = strip > 0 && m_omittedAt > 0 && strip > m_omittedAt;
        if (scene.Omitted) {
            if (strip == 0)
                continue;  // out of the script and not on the board
            if (wasOmitted) {
                rows[i] = RevisionRow{m_s.strip(strip, StripField::SceneNo), RevisionChange::Omitted,
                                      QStringLiteral("already omitted")};
            } else {
                rows[i] = RevisionRow{m_s.strip(strip, StripField::SceneNo), RevisionChange::Omitted,
                                      QStringLiteral("marked OMITTED")};
                omit[size_t(strip)] = true;
            }
            continue;
        }
        if (strip == 0) {
            const Record r = newScene(scene, m_numbers[i]);
            QStringList details{QStringLiteral("new scene: ") + HeadingText(r),
                                QStringLiteral("pages ") + PagesText(r[StripField::Pages])};
            const StripElements of = ElementsOf(m_temp, scene.TempStrip, true);
            if (!of.Cast.isEmpty())
                details << QStringLiteral("cast ") + of.Cast.join(QStringLiteral(", "));
            rows[i] = RevisionRow{r[StripField::SceneNo], RevisionChange::Added, JoinDetails(details)};
            m_plan.Added.push_back(r);
            continue;
        }
        RevisionPlan::StripUpdate update;
        update.Strip = strip;
        QStringList details = compare(strip, scene, update);
        const bool changes = !update.Fields.empty() || !update.Assign.empty();
        if (changes)
            m_plan.Updates.push_back(update);
        // A matched strip keeps its place, behind the OMITTED banner too: the user moves it back.
        if (wasOmitted)
            details.prepend(QStringLiteral("in the script again, after the OMITTED banner"));
        rows[i] = RevisionRow{m_s.strip(strip, StripField::SceneNo),
                              changes ? RevisionChange::Changed : RevisionChange::Unchanged, JoinDetails(details)};
    }

    // The strips no scene matched, each listed before the scene that comes after it in script
    // order (so after any new scenes in between).
    std::vector<QList<RevisionRow>> before(n + 1);
    QHash<int, size_t> rowOfStrip;
    for (size_t i = 0; i < n; ++i)
        if (m_match[i] > 0)
            rowOfStrip.insert(m_match[i], i);
    QList<RevisionRow> pending;
    for (int strip : m_boardScenes) {
        if (m_matched[size_t(strip)]) {
            before[rowOfStrip.value(strip)].append(pending);
            pending.clear();
            continue;
        }
        const bool wasOmitted = m_omittedAt > 0 && strip > m_omittedAt;
        pending.append({m_s.strip(strip, StripField::SceneNo), RevisionChange::Omitted,
                        wasOmitted ? QStringLiteral("already omitted") : QStringLiteral("not in the revised script")});
        if (!wasOmitted)
            omit[size_t(strip)] = true;
    }
    before[n].append(pending);
    for (size_t i = 0; i < n; ++i) {
        m_plan.Rows.append(before[i]);
        if (rows[i])
            m_plan.Rows.append(*rows[i]);
    }
    m_plan.Rows.append(before[n]);
    for (int i = 1; i <= m_s.StripCount; ++i)
        if (omit[size_t(i)])
            m_plan.Omit.push_back(i);

    // Capacity: the new scenes, and the banners that are not there yet.
    int strips = m_s.StripCount + int(m_plan.Added.size());
    if (!m_plan.Added.empty()) {
        NewScenesTail tail;
        const int mainEnd = m_omittedAt > 0 ? m_omittedAt - 1 : m_s.StripCount;
        for (int i = 1; i <= mainEnd; ++i)
            if (!omit[size_t(i)])
                tail.feed(m_s.Strips[size_t(i)]);
        strips += tail.Open ? 0 : 1;
    }
    if (m_omittedAt == 0 && !m_plan.Omit.empty())
        ++strips;
    const int elements = m_s.ElementCount + int(m_plan.NewElements.size());
    if (strips > MaxStrips || elements > MaxElements) {
        RevisionPlan refused;
        refused.Ok = false;
        refused.Message = ReviseCapacityText(strips, elements);
        return refused;
    }
    return m_plan;
}

} // namespace

QString RevisionChangeName(RevisionChange change)
{
    switch (change) {
    case RevisionChange::Unchanged:
        return QStringLiteral("unchanged");
    case RevisionChange::Changed:
        return QStringLiteral("changed");
    case RevisionChange::Added:
        return QStringLiteral("added");
    case RevisionChange::Omitted:
        return QStringLiteral("omitted");
    }
    return QString();
}

QString ReviseCapacityText(int strips, int elements)
{
    QStringList over;
    if (strips > MaxStrips)
        over << QStringLiteral("%1 strips on the board, more than the %2 it can hold").arg(strips).arg(MaxStrips);
    if (elements > MaxElements)
        over << QStringLiteral("%1 elements, more than the %2 a schedule can hold").arg(elements).arg(MaxElements);
    return QStringLiteral("The update from the revised script would need %1. Nothing has been changed.")
        .arg(over.join(QStringLiteral(" and ")));
}

QString ReviseScriptTooBigText()
{
    return QStringLiteral("The revised script has more scenes or characters than a schedule can hold (%1 strips, "
                          "%2 elements). Nothing has been changed.")
        .arg(MaxStrips)
        .arg(MaxElements);
}

QString ReviseNoScenesText(const QString &path)
{
    return QStringLiteral("%1 holds no scene heading, so it cannot update the schedule: every scene would "
                          "be omitted. Nothing has been changed.")
        .arg(path.isEmpty() ? QStringLiteral("The revised script") : path);
}

RevisionPlan PlanRevision(const Schedule &schedule, const LoadedScript &script, const PlainTextImportOptions &options)
{
    RevisionPlan refused;
    refused.Ok = false;
    Revision rev;
    refused.Message = ReadRevision(script, options, rev);
    if (!refused.Message.isEmpty())
        return refused;
    // A script bigger than any schedule: the import stopped at a full table.
    if (rev.Stopped) {
        refused.Message = ReviseScriptTooBigText();
        return refused;
    }
    const bool anyScene = std::any_of(rev.Scenes.begin(), rev.Scenes.end(),
                                      [](const RevScene &s) { return s.TempStrip > 0 && !s.Omitted; });
    if (!anyScene) {
        refused.Message = ReviseNoScenesText(options.FileName);
        return refused;
    }
    return Planner(schedule, rev).run();
}

bool ApplyRevision(Schedule &s, const RevisionPlan &plan)
{
    if (!plan.Ok || s.StripCount != plan.StripCount || s.ElementCount != plan.ElementCount)
        return false;
    for (const Record &r : plan.NewElements)
        s.ElementTable[size_t(++s.ElementCount)] = r;
    for (const RevisionPlan::StripUpdate &u : plan.Updates) {
        for (const auto &[field, value] : u.Fields)
            s.strip(u.Strip, field) = value;
        for (int e : u.Assign)
            s.AssignElement(u.Strip, e);
    }
    const int omittedAt = OmittedBannerAt(s);
    const int mainEnd = omittedAt > 0 ? omittedAt - 1 : s.StripCount;
    std::vector<bool> omit(size_t(s.StripCount) + 1, false);
    for (int i : plan.Omit)
        omit[size_t(i)] = true;

    std::vector<Record> out;
    out.reserve(size_t(s.StripCount) + plan.Added.size() + 2);
    NewScenesTail tail;
    for (int i = 1; i <= mainEnd; ++i) {
        if (omit[size_t(i)])
            continue;
        out.push_back(s.Strips[size_t(i)]);
        tail.feed(out.back());
    }
    if (!plan.Added.empty()) {
        if (!tail.Open)
            out.push_back(BannerRecord(s, NewScenesBannerText));
        out.insert(out.end(), plan.Added.begin(), plan.Added.end());
    }
    if (omittedAt > 0 || !plan.Omit.empty()) {
        out.push_back(omittedAt > 0 ? s.Strips[size_t(omittedAt)] : BannerRecord(s, OmittedBannerText));
        for (int i = omittedAt + 1; omittedAt > 0 && i <= s.StripCount; ++i)
            out.push_back(s.Strips[size_t(i)]);
        for (int i : plan.Omit)
            out.push_back(s.Strips[size_t(i)]);
    }
    for (size_t i = 0; i < out.size(); ++i)
        s.Strips[i + 1] = std::move(out[i]);
    s.StripCount = int(out.size());
    s.LastBreakdownNo = plan.LastBreakdownNo;
    s.ClearSelection();
    s.SetScrolls();
    s.SetModified();
    s.listener().repaintBoard();
    return true;
}

QByteArray RevisionCsv(const RevisionPlan &plan)
{
    QString text = CsvRecord({QStringLiteral("Scene"), QStringLiteral("Change"), QStringLiteral("Details")})
        + QStringLiteral("\r\n");
    for (const RevisionRow &row : plan.Rows)
        text += CsvRecord({row.Scene, RevisionChangeName(row.Change), row.Details}) + QStringLiteral("\r\n");
    return text.toUtf8();
}

QString WriteRevisionCsv(const QString &path, const RevisionPlan &plan)
{
    return WriteCsvFile(path, RevisionCsv(plan));
}

} // namespace kv
