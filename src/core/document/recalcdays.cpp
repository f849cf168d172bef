#include "core/document/datelist.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kv {

namespace {

// Day numbers are written on every strip at every run: hand out shared texts instead of
// formatting (and allocating) the same few numbers again, so undo levels share them too.
QString NumberText(int n)
{
    constexpr int Cached = 4096;
    thread_local std::vector<QString> cache;
    if (n < 0 || n >= Cached)
        return QString::number(n);
    if (cache.size() <= size_t(n))
        cache.resize(n + 1);
    QString &text = cache[n];
    if (text.isNull())
        text = QString::number(n);
    return text;
}

// Writes a computed field only when its text changes, so an unchanged strip keeps its very
// strings and undo levels keep sharing it.
void Put(QString &field, const QString &text)
{
    if (field != text)
        field = text;
}

// The day change of a banner: a whole number kept within 0..MaxBannerDays; anything else
// changes no day. A run of digits too long for an int still counts as above the limit.
int BannerDayCount(const QString &text)
{
    if (std::optional<int> n = ParseInt(text))
        return std::clamp(*n, 0, MaxBannerDays);
    qsizetype k = 0;
    while (k < text.size() && text[k].unicode() > 0 && text[k].unicode() <= 32)
        ++k;
    const bool negative = k < text.size() && text[k] == u'-';
    if (k < text.size() && (text[k] == u'-' || text[k] == u'+'))
        ++k;
    if (k == text.size())
        return 0;
    for (; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9')
            return 0;
    return negative ? 0 : MaxBannerDays;
}

// The automatic rest-day rule, read once per run.
class RestRule {
public:
    enum Kind { None, Weekdays, Cycle };

    explicit RestRule(const QString &rule)
    {
        if (rule.startsWith(u'D'))
            m_kind = Weekdays;
        else if (rule.startsWith(u'S'))
            m_kind = Cycle;
        for (QChar c : rule)
            if (c >= u'0' && c <= u'9')
                m_digit[c.unicode() - u'0'] = true;
        // A rule that rests on every day would insert rest days until the table is full.
        const int first = m_kind == Weekdays ? 1 : 0;
        bool every = true;
        for (int d = first; d < first + 7; ++d)
            every = every && m_digit[d];
        if (every)
            m_kind = None;
    }

    Kind kind() const { return m_kind; }

    // Is production day P + 1 a rest day? D is the start date number (0 without one).
    bool restsAfter(int P, double D) const
    {
        switch (m_kind) {
        case Weekdays: {
            const int w = WeekdayOfNumber(D + P);
            return w >= 1 && w <= 7 && m_digit[w];
        }
        case Cycle: return m_digit[P % 7];
        case None: break;
        }
        return false;
    }

    QString insertError() const
    {
        return m_kind == Weekdays ? QStringLiteral("Error inserting day of week divider!")
                                  : QStringLiteral("Error inserting rest day divider!");
    }

private:
    Kind m_kind = None;
    std::array<bool, 10> m_digit{};
};

// The holidays, read once per run. They count only with a start date, and a text that is no
// date list counts for nothing.
class HolidayRule {
public:
    HolidayRule(const QString &holidays, bool hasStart, double D)
    {
        if (!hasStart || holidays.trimmed().isEmpty())
            return;
        if (std::optional<DateList> list = ParseDateList(holidays))
            m_list = std::move(*list);
        m_D = D;
    }

    // Is production day P + 1, the date D + P as the board shows it, a holiday?
    bool restsAfter(int P) const
    {
        if (m_list.empty())
            return false;
        const std::optional<QDate> date = DateFromNumber(m_D + P);
        return date && DateListContains(m_list, *date);
    }

private:
    DateList m_list;
    double m_D = 0;
};

// Dates of production days for one run; a banner without a day change repeats the date of
// the day before it, so the last text is kept.
class DayDates {
public:
    DayDates(bool hasStart, double D) : m_hasStart(hasStart), m_D(D) {}

    QString of(int day)
    {
        if (!m_hasStart)
            return QString();
        if (day != m_lastDay) {
            m_lastDay = day;
            m_lastText = FormatBoardDate(m_D + day - 1);
        }
        return m_lastText;
    }

private:
    bool m_hasStart;
    double m_D;
    int m_lastDay = -1;
    QString m_lastText;
};

} // namespace

void Schedule::RecalcDays()
{
    using namespace StripField;
    DividerCount = 0;
    BannerCount = 0;
    RemoveStripsOfType(StripKind::RestDay);

    int P = 0;
    int S = 0;
    double D = 0;
    if (std::optional<double> start = ParseNumber(StartDate))
        D = *start;
    else
        StartDate.clear();
    DayDates dates(!StartDate.isEmpty(), D);
    const RestRule rule(RestDayRule);
    const HolidayRule holidays(Holidays, !StartDate.isEmpty(), D);
    bool insertFailed = false;

    float T = 0;  // the day's pages, summed in single precision as the totals have always been
    bool V = true;
    // The board is rebuilt into a scratch table, rest days put in as they are met; this is the
    // same walk as inserting them one by one, without shifting the rest of the table each time.
    std::vector<Record> &out = m_scratch;
    // Strips[i..StripCount] are moved out as the walk goes: nothing may draw them meanwhile.
    m_rebuilding = true;
    out.clear();
    out.reserve(MaxStrips + 1);
    out.emplace_back();
    const int count = StripCount;
    for (int i = 1; i <= count; ++i) {
        out.push_back(std::move(Strips[i]));
        Record &r = out.back();
        const QString &type = r[StripType];
        const bool divider = type == StripKind::Divider;
        const bool endsDay = divider || type == StripKind::RestDay;
        if (type == StripKind::Scene) {
            if (std::optional<double> pages = ParseNumber(r[Pages]))
                T += float(*pages);
            else
                V = false;
            Put(r[ProductionDay], NumberText(P));
            Put(r[ShootDay], NumberText(S));
        } else if (divider) {
            ++DividerCount;
            ++P;
            ++S;
            Put(r[ProductionDay], NumberText(P));
            Put(r[ShootDay], NumberText(S));
            Put(r[Pages], V ? FormatGeneral(double(T)) : NumberText(0));
            Put(r[SceneNo], dates.of(P));
            T = 0;
            V = true;
        } else if (type == StripKind::Banner) {
            ++BannerCount;
            const int n = BannerDayCount(r[BannerDays]);
            if (n > 0) {
                ++S;
                P += n;
            }
            Put(r[ProductionDay], NumberText(P));
            Put(r[Pages], NumberText(0));
            Put(r[ShootDay], NumberText(S));
            Put(r[SceneNo], dates.of(P));
        }

        // Never after the last strip; each rest day is tested again, so weekends and holidays
        // follow on.
        if (!endsDay || i >= count)
            continue;
        while (rule.restsAfter(P, D) || holidays.restsAfter(P)) {
            const int stripsNow = int(out.size()) - 1 + (count - i);
            if (stripsNow >= MaxStrips) {
                insertFailed = true;
                break;
            }
            ++P;
            Record &rest = out.emplace_back();
            rest[StripType] = StripKind::RestDay;
            rest[ProductionDay] = NumberText(P);
            rest[ShootDay] = NumberText(S);
            rest[SceneNo] = dates.of(P);
        }
    }
    StripCount = int(out.size()) - 1;
    for (int i = 1; i <= StripCount; ++i)
        Strips[i] = std::move(out[i]);
    out.clear();
    m_rebuilding = false;

    if (P > 0)
        listener().statusText(4, QStringLiteral(" Production: ") + QString::number(P)
                                     + QStringLiteral(" days.  Shoot: ") + QString::number(S)
                                     + QStringLiteral(" days"));
    else
        listener().statusText(4, QString());
    SetScrolls();
    // Only now: the box lets the window paint, and the board must be whole by then.
    if (insertFailed)
        listener().message(rule.insertError());
}

} // namespace kv
