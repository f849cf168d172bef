/*
 * Turns an open schedule into the values a report template prints, appending one string per record
 * to the template's named fields. Three fillers share the text helpers at the top: one for
 * breakdown sheets, one for the shooting and one-line schedules, one for the element summary.
 * Strips and elements are numbered from 1, while a scene's production day counts from 0 and gets 1
 * added when shown. The schedule filler works in two passes: it first builds a record per scene,
 * rest day or banner day, then adds day totals that need the whole group, and only then hands the
 * records to the report. The last function writes a filled report's values out as JSON.
 */
#include "core/reports/reportrecords.h"

#include "core/document/assignmentlist.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace kv {

namespace {

// Stands in a field that has nothing to show, so that the record still supplies a value there.
const QString Blank = QStringLiteral(" ");
const QChar CarriageReturn(13);

// Empty or malformed numbers count as 0, so callers can do arithmetic on a strip field without
// checking it first.
int IntField(const QString &text)
{
    return ParseIntOr(text, 0);
}

// The elements a strip carries, in element order.
std::vector<int> AssignedElements(const Schedule &s, int strip)
{
    std::vector<int> out;
    // Entries without a readable element number, or with one outside 1 to ElementCount, are
    // dropped here, so callers can index elements with the result unchecked.
    ForEachAssignmentEntry(s.strip(strip, StripField::Elements), [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        if (e && *e >= 1 && *e <= s.ElementCount)
            out.push_back(*e);
    });
    // std::unique only removes neighbours that are equal, so the sort has to come first: 5, 2, 5
    // becomes 2, 5, 5 and then 2, 5.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// An element without a readable category gets 0, which lies outside the 1 to 15 that have headings
// and so appears in no category list.
int CategoryOf(const Schedule &s, int element)
{
    return ParseIntOr(s.element(element, ElementField::Category), 0);
}

// A category's name in capitals, as the reports head their lists; made once.
const QString &CategoryHeading(int category)
{
    // The table is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Place 0 stays empty to let categories index it directly.
    static const std::vector<QString> headings = [] {
        std::vector<QString> h(16);
        for (int c = 1; c <= 15; ++c)
            h[c] = CategoryNames[c].toUpper();
        return h;
    }();
    // There is no range check: the caller must have made sure that category lies within the table,
    // as both callers do by keeping to 1 to 15.
    return headings[category];
}

// Unlike CategoryHeading this accepts any number and gives an empty name outside 1 to 15, so it
// can take the raw result of CategoryOf.
QString CategoryName(int category)
{
    return category >= 1 && category <= 15 ? CategoryNames[category] : QString();
}

// Used by the breakdown sheets and the element summary. FillSchedule adds its own, shorter heading
// with the title in quotes, so a change here does not reach the schedules.
void AddHeader(Report &report, const Schedule &s)
{
    report.AddNamedValue(QStringLiteral("PictureField"), s.ProdTitle);
    report.AddNamedValue(QStringLiteral("AddressField"), CommaTextLines(s.Address));
    report.AddNamedValue(QStringLiteral("CompanyField"), s.Company);
    report.AddNamedValue(QStringLiteral("RefField"), s.Reference);
    report.AddNamedValue(QStringLiteral("DirField"), s.Director);
    report.AddNamedValue(QStringLiteral("ProdField"), s.Producer);
}

// Returns the text with its surrounding quotes, ready to be placed as a key or a value.
QString JsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

} // namespace

QString CommaTextLines(const QString &commaText)
{
    return SplitCommaText(commaText).join(ReportLineBreak);
}

// Day is an offset, so 0 gives StartDate itself. An unreadable StartDate counts as 0, and a number
// that yields no date gives an empty string.
QString ShortDateOf(const Schedule &s, double day)
{
    const auto date = DateFromNumber(ParseNumber(s.StartDate).value_or(0) + day);
    return date ? QLocale().toString(*date, QLocale::ShortFormat) : QString();
}

QString LongDateOf(const Schedule &s, double day)
{
    return FormatLocaleLongDate(ParseNumber(s.StartDate).value_or(0) + day);
}

QString BoardDateOf(const Schedule &s, double day)
{
    return FormatBoardDate(ParseNumber(s.StartDate).value_or(0) + day);
}

QString QuotedTitle(const QString &title)
{
    return title.isEmpty() ? QString() : u'"' + title + u'"';
}

// ---------------------------------------------------------------- breakdown sheets

QString BreakdownListEntry(const Schedule &s, int strip)
{
    return s.strip(strip, StripField::BreakdownNo) + QStringLiteral(" - ") + s.strip(strip, StripField::Location)
           + QStringLiteral("  ") + s.strip(strip, StripField::Synopsis);
}

std::vector<int> SceneStrips(const Schedule &s)
{
    std::vector<int> out;
    // Strip numbers run from 1 to StripCount inclusive; walking them upwards is what gives board
    // order.
    for (int i = 1; i <= s.StripCount; ++i)
        if (s.isStripType(i, StripKind::Scene))
            out.push_back(i);
    return out;
}

std::vector<int> AllStrips(const Schedule &s)
{
    std::vector<int> out;
    for (int i = 1; i <= s.StripCount; ++i)
        out.push_back(i);
    return out;
}

void FillBreakdownSheets(Report &report, const Schedule &s, const std::vector<int> &strips,
                         const ReportProgress &progress)
{
    AddHeader(report, s);
    // The field list is fetched once for all sheets; the pointers belong to the report and are
    // only borrowed during the loop.
    const std::vector<ReportItem *> fields = report.Fields();
    for (int strip : strips) {
        // Progress is reported before the strip is tested, so skipped strips still move the
        // caller's bar.
        if (progress)
            progress(strip);
        // The range is tested first, so that isStripType is not asked about a strip number that
        // does not exist.
        if (strip < 1 || strip > s.StripCount || !s.isStripType(strip, StripKind::Scene))
            continue;
        const QString &pages = s.strip(strip, StripField::Pages);
        const std::optional<double> length = ParseNumber(pages);
        report.AddNamedValue(QStringLiteral("BSField"), s.strip(strip, StripField::BreakdownNo));
        report.AddNamedValue(QStringLiteral("SceneField"), s.strip(strip, StripField::SceneNo));
        report.AddNamedValue(QStringLiteral("PageField"), s.strip(strip, StripField::ScriptPage));
        // A page count that does not parse as a number is shown as it was typed rather than lost.
        report.AddNamedValue(QStringLiteral("PagesField"), length ? PagesToText(*length) : pages);
        report.AddNamedValue(QStringLiteral("DNField"), s.strip(strip, StripField::DayNight));
        report.AddNamedValue(QStringLiteral("SetField"), s.strip(strip, StripField::Set));
        report.AddNamedValue(QStringLiteral("SynopsisField"),
                             s.strip(strip, StripField::Location) + CarriageReturn + s.strip(strip, StripField::Synopsis));
        report.AddNamedValue(QStringLiteral("NotesField"), s.strip(strip, StripField::Notes));
        report.AddNamedValue(QStringLiteral("NotesCat"), QStringLiteral("NOTES"));
        const std::vector<int> elements = AssignedElements(s, strip);
        // The category fields are recognised by Tag, not by name: 1 to 15 asks for that category's
        // heading, and a value above 100 for the elements of category Tag - 100. Tag 3 therefore
        // prints the heading of category 3 and Tag 103 its elements. Other tags are left alone.
        for (ReportItem *field : fields) {
            if (field->Tag >= 1 && field->Tag <= 15) {
                field->Values << CategoryHeading(field->Tag);
            } else if (field->Tag > 100) {
                QString list;
                for (int e : elements)
                    if (CategoryOf(s, e) == field->Tag - 100)
                        list += s.element(e, ElementField::Description) + CarriageReturn;
                // An empty list is added too. Skipping it would shift the values of later sheets
                // up by one in this field and put them beside the wrong scene.
                field->Values << list;
            }
        }
    }
}

// ---------------------------------------------------------------- shooting and one-line schedules

int ProductionDays(const Schedule &s)
{
    // The last strip has the number StripCount because numbering starts at 1; the test keeps an
    // empty board from asking for strip 0.
    return s.StripCount > 0 ? IntField(s.strip(s.StripCount, StripField::ProductionDay)) : 0;
}

QString ProductionDaysLabel(const Schedule &s)
{
    return QStringLiteral("(%1 production days)").arg(ProductionDays(s));
}

QString ScheduleTemplateName(bool oneline)
{
    return oneline ? QStringLiteral("Oneline1.dfm") : QStringLiteral("ShootSch1.dfm");
}

namespace {

// The element columns of a strip's elements (in element order) of these categories: each
// category's heading and its elements, a blank line after each list, the lists dealt to three
// columns of about a third of the lines each.
QStringList ElementColumns(const Schedule &s, const std::vector<int> &elements, const std::vector<int> &categories)
{
    // The elements' places by category, in element order within each.
    int count[16] = {};
    // This is a counting sort: count the elements per category, turn the counts into ranges, then
    // place each element in its category's range. Categories outside 1 to 15 are left out in every
    // step.
    for (int c : categories)
        if (c >= 1 && c <= 15)
            ++count[c];
    // Category c occupies places start[c] up to but not including start[c + 1]. With three
    // elements in category 1, one in 2 and two in 5, start[1] is 0, start[2] is 3, start[3] to
    // start[5] are 4 and start[6] is 6. The extra place at 16 holds the end of category 15, which
    // is also the number of elements placed.
    int start[17] = {};
    for (int c = 1; c <= 15; ++c)
        start[c + 1] = start[c] + count[c];
    std::vector<size_t> order(static_cast<size_t>(start[16]));
    // The next free place of each category. It is a copy because it advances while placing, and
    // start is still needed below to find the ranges.
    int fill[16];
    std::copy(start, start + 16, fill);
    // Elements and categories must run in parallel, categories[i] being that of elements[i]. Going
    // forward through them keeps element order within a category. What is stored is the position
    // in elements, not the element number.
    for (size_t i = 0; i < elements.size(); ++i)
        if (categories[i] >= 1 && categories[i] <= 15)
            order[static_cast<size_t>(fill[categories[i]]++)] = i;
    // Counts a heading and its elements for each category in use, without the blank line that
    // follows a list.
    int total = 0;
    for (int c = 1; c <= 15; ++c)
        if (count[c] > 0)
            total += count[c] + 1;
    // The whole number nearest to a third; a third of a whole number is never a half.
    const int third = static_cast<int>(std::lround(total / 3.0));
    const QLatin1StringView indent("    ");
    QStringList out;
    int c = 1;
    for (int col = 0; col < 3; ++col) {
        QString text;
        int lines = 0;
        // The limit is tested only between lists, so a category is never split over two columns
        // and a column may run past a third. The last column has no limit and takes whatever is
        // left. With counts of 3, 1 and 2 the total is 9 and a third is 3: the first list makes 5
        // lines and fills column one, the second makes 3 and fills column two, and the third goes
        // to column three.
        while (c <= 15 && (col == 2 || lines < third)) {
            if (count[c] == 0) {
                ++c;
                continue;
            }
            text.append(CategoryHeading(c)).append(ReportLineBreak);
            for (int k = start[c]; k < start[c + 1]; ++k) {
                const int e = elements[order[static_cast<size_t>(k)]];
                text.append(indent);
                // Elements of category 1 also show their ElementID, the same number the Cast line
                // of a scene lists.
                if (c == 1)
                    text.append(s.element(e, ElementField::ElementID)).append(u' ');
                text.append(s.element(e, ElementField::Description)).append(ReportLineBreak);
            }
            text.append(Blank).append(ReportLineBreak);
            // The 2 stands for the heading and the blank line, so this count runs one higher per
            // list than the one total was made from.
            lines += count[c] + 2;
            ++c;
        }
        // A column without lists still gets one blank line, so there are always three non-empty
        // texts, even for a scene without elements.
        if (lines == 0)
            text.append(Blank).append(ReportLineBreak);
        out << text;
    }
    return out;
}

// Gives the categories in the order of elements, as ElementColumns requires. SceneRecord also uses
// them to pick out the cast, so they are looked up only once per scene.
std::vector<int> CategoriesOf(const Schedule &s, const std::vector<int> &elements)
{
    std::vector<int> categories;
    categories.reserve(elements.size());
    for (int e : elements)
        categories.push_back(CategoryOf(s, e));
    return categories;
}

} // namespace

QStringList ScheduleElementColumns(const Schedule &s, int strip)
{
    const std::vector<int> elements = AssignedElements(s, strip);
    return ElementColumns(s, elements, CategoriesOf(s, elements));
}

namespace {

// One printed line group of a schedule. The texts go to the report through RecordFields; Date,
// DayKind, IsScene and Length serve only the totals. DayTotal stays empty until AddDayTotals has
// run over the complete list.
struct ScheduleRecord {
    QString Day, GroupEnd, Scene, Page, Pages, Location, Synopsis, Cat1, Cat2, Cat3, Cast;
    // For the day's closing line: the board's date, the scene's length, or what the day is.
    QString Date, DayKind;
    bool IsScene = false;
    double Length = 0;
    QString DayTotal;
};

// The fields a record fills, found once: a schedule has a record per scene.
class RecordFields {
public:
    explicit RecordFields(Report &report)
    {
        // The order must match that of the values in Add, since the two are joined by position
        // alone. A new field needs an entry in both lists and a larger m_fields.
        static const char *const names[] = {"DayField", "GroupEndField", "SceneField", "PageField",
                                            "PagesField", "LocationField", "SynopsisField", "CastField",
                                            "CatagoryField1", "CatagoryField2", "CatagoryField3", "DayTotalField"};
        for (size_t i = 0; i < std::size(names); ++i)
            m_fields[i] = report.FindField(QLatin1StringView(names[i]));
    }
    void Add(const ScheduleRecord &r) const
    {
        const QString *values[] = {&r.Day,      &r.GroupEnd, &r.Scene, &r.Page, &r.Pages, &r.Location,
                                   &r.Synopsis, &r.Cast,     &r.Cat1,  &r.Cat2, &r.Cat3,  &r.DayTotal};
        // A field the template does not have was stored as null and is skipped, so templates may
        // use only some of these fields.
        for (size_t i = 0; i < std::size(values); ++i)
            if (m_fields[i])
                m_fields[i]->Values << *values[i];
    }

private:
    // Borrowed from the report, which must outlive this object.
    ReportItem *m_fields[12] = {};
};

// The dates of the days, written once per day: the records of a day all show them.
class DayDates {
public:
    explicit DayDates(const Schedule &s) : m_s(s) {}
    // The day is the 0-based offset from StartDate. The references stay valid while further days
    // are added, because a std::map does not move its entries.
    const QString &Long(int d) { return dates(d).first; }
    const QString &Board(int d) { return dates(d).second; }

private:
    const std::pair<QString, QString> &dates(int d)
    {
        auto found = m_dates.find(d);
        // Both forms are made on the first request for a day, whichever one was asked for.
        if (found == m_dates.end())
            found = m_dates.emplace(d, std::pair(LongDateOf(m_s, d), BoardDateOf(m_s, d))).first;
        return found->second;
    }
    // Held by reference, so the schedule must outlive this object; a StartDate changed meanwhile
    // would not alter dates already stored.
    const Schedule &m_s;
    std::map<int, std::pair<QString, QString>> m_dates;
};

// A rest day or a banner day: day d (0-based), the text after the date.
ScheduleRecord DayRecord(DayDates &dates, int d, const QString &text, const QString &scene)
{
    ScheduleRecord r;
    // The text is part of the heading, and AddDayTotals groups by heading, so two different
    // banners on one day become two groups.
    r.Day = QStringLiteral("PRODUCTION DAY %1 : ").arg(d + 1) + dates.Long(d) + QStringLiteral("        ") + text;
    r.GroupEnd = QStringLiteral("END OF DAY %1").arg(d + 1);
    r.Scene = scene;
    r.Page = r.Pages = r.Location = r.Synopsis = r.Cat1 = r.Cat2 = r.Cat3 = r.Cast = Blank;
    r.Date = dates.Board(d);
    // Shown in the closing line in place of pages and scenes. If a banner has no text this is
    // empty, and the line falls back to counting.
    r.DayKind = text;
    return r;
}

// Only these three exact spellings give a prefix; any other value leaves the location without one.
QString IntExtPrefix(const QString &intExt)
{
    if (intExt == QLatin1String("I"))
        return QStringLiteral("INT - ");
    if (intExt == QLatin1String("E"))
        return QStringLiteral("EXT - ");
    if (intExt == QLatin1String("I/E"))
        return QStringLiteral("INT/EXT - ");
    return QString();
}

ScheduleRecord SceneRecord(const Schedule &s, DayDates &dates, int strip, int d, bool shootingDays)
{
    // The two numberings differ as soon as days without shooting lie in between, while the date
    // always follows the production day. A strip with ProductionDay 6 and ShootDay 4 reads
    // SHOOTING DAY 5 with the date six days after StartDate, or PRODUCTION DAY 7 with the same
    // date.
    const QString number = shootingDays ? QString::number(IntField(s.strip(strip, StripField::ShootDay)) + 1)
                                        : QString::number(d + 1);
    const QString label = (shootingDays ? QStringLiteral("SHOOTING DAY ") : QStringLiteral("PRODUCTION DAY ")) + number;
    ScheduleRecord r;
    r.Day = label + QStringLiteral(" : ") + dates.Long(d);
    r.GroupEnd = QStringLiteral("END OF DAY ") + number;
    r.Scene = QStringLiteral("Scene: ") + s.strip(strip, StripField::SceneNo);
    r.Page = QStringLiteral("Page: ") + s.strip(strip, StripField::ScriptPage);
    const std::optional<double> pages = ParseNumber(s.strip(strip, StripField::Pages));
    // Unreadable pages print as blank and add 0 to the totals, yet the scene itself is still
    // counted.
    r.Pages = pages ? QStringLiteral("Pages: ") + PagesToText(*pages) : Blank;
    r.Date = dates.Board(d);
    r.IsScene = true;
    r.Length = pages.value_or(0);
    r.Location = IntExtPrefix(s.strip(strip, StripField::IntExt)) + s.strip(strip, StripField::Location)
                 + DayNightSuffix(s.strip(strip, StripField::DayNight));
    r.Synopsis = s.strip(strip, StripField::Synopsis);
    const std::vector<int> elements = AssignedElements(s, strip);
    const std::vector<int> categories = CategoriesOf(s, elements);
    QString cast;
    for (size_t i = 0; i < elements.size(); ++i)
        if (categories[i] == 1)
            cast.append(QLatin1StringView("  ")).append(s.element(elements[i], ElementField::ElementID));
    // The label appears only when there is someone to list, for example "Cast:  1  4"; each number
    // brings its own two leading spaces.
    r.Cast = cast.isEmpty() ? Blank : QStringLiteral("Cast:") + cast;
    const QStringList columns = ElementColumns(s, elements, categories);
    r.Cat1 = columns[0];
    r.Cat2 = columns[1];
    r.Cat3 = columns[2];
    return r;
}

} // namespace

namespace {

// The singular is chosen from the written text, not the number, so it always agrees with what is
// printed. An empty text reads as 0 pages.
QString PagesPhrase(double pages)
{
    const QString text = PagesToText(pages);
    if (text.isEmpty())
        return QStringLiteral("0 pages");
    return text + (text == QLatin1String("1") ? QStringLiteral(" page") : QStringLiteral(" pages"));
}

QString CountPhrase(int n, const QString &one, const QString &many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// Each day (the adjacent records of one heading) closes with its line: the day, its date, and
// its pages and scenes, or what the day is when it has no scene.
int AddDayTotals(std::vector<ScheduleRecord> &records)
{
    int days = 0;
    // The step forward is first = end at the bottom. It always advances, since a record's heading
    // equals its own and the inner loop takes at least that one.
    for (size_t first = 0; first < records.size();) {
        size_t end = first;
        double pages = 0;
        int scenes = 0;
        // Only neighbours are joined, so the records must arrive in board order. Should a heading
        // return after a different one, it starts a new group with its own total.
        for (; end < records.size() && records[end].Day == records[first].Day; ++end)
            if (records[end].IsScene) {
                pages += records[end].Length;
                ++scenes;
            }
        const ScheduleRecord &r = records[first];
        QString line = r.GroupEnd;
        if (!r.Date.isEmpty())
            line += QStringLiteral(" - ") + r.Date;
        // Pages and scenes are printed when the group has a scene or nothing else describes it; a
        // rest day or a banner with text shows that text instead.
        line += QStringLiteral(" - ")
                + (scenes > 0 || r.DayKind.isEmpty()
                       ? PagesPhrase(pages) + QStringLiteral(", ") + CountPhrase(scenes, QStringLiteral("scene"), QStringLiteral("scenes"))
                       : r.DayKind);
        // Every record of the day gets the same line, so the template can print it from whichever
        // record ends the group.
        for (size_t k = first; k < end; ++k)
            records[k].DayTotal = line;
        // Only groups with a scene count, so rest days and banners do not raise the number of
        // shooting days in the closing line.
        days += scenes > 0 ? 1 : 0;
        first = end;
    }
    return days;
}

// The closing line of the whole schedule, over the days printed.
QString ScheduleTotal(const std::vector<ScheduleRecord> &records, int days)
{
    // Adds up the records rather than the strips, so a limited range gives totals for just the
    // days printed.
    double pages = 0;
    int scenes = 0;
    for (const ScheduleRecord &r : records)
        if (r.IsScene) {
            pages += r.Length;
            ++scenes;
        }
    return QStringLiteral("END OF SCHEDULE - ") + CountPhrase(days, QStringLiteral("shooting day"), QStringLiteral("shooting days"))
           + QStringLiteral(" - ") + PagesPhrase(pages) + QStringLiteral(", ")
           + CountPhrase(scenes, QStringLiteral("scene"), QStringLiteral("scenes"));
}

} // namespace

void FillSchedule(Report &report, const Schedule &s, const ScheduleRange &range, const ReportProgress &progress)
{
    report.AddNamedValue(QStringLiteral("PictureField"), QuotedTitle(s.ProdTitle));
    report.AddNamedValue(QStringLiteral("CompanyField"), s.Company);
    // Every record knows its production day (1-based); "Day" keeps those from From to To.
    auto wanted = [&](int day) { return range.All || (day >= range.From && day <= range.To); };
    std::vector<ScheduleRecord> records;
    DayDates dates(s);
    for (int i = 1; i <= s.StripCount; ++i) {
        if (progress)
            progress(i);
        // The meaning of this number depends on the strip type: for a scene it is the 0-based day,
        // while for a rest day and a banner it is the 1-based number of the day, or of the
        // banner's last day.
        const int d = IntField(s.strip(i, StripField::ProductionDay));
        const QString &type = s.strip(i, StripField::StripType);
        if (type == StripKind::Scene) {
            if (wanted(d + 1))
                records.push_back(SceneRecord(s, dates, i, d, range.ShootingDaysOnly));
        } else if (type == StripKind::RestDay) {
            // A rest day's ProductionDay is its own 1-based number.
            if (!range.ShootingDaysOnly && wanted(d))
                records.push_back(DayRecord(dates, d - 1, QStringLiteral("REST DAY"), QStringLiteral("REST DAY")));
        } else if (type == StripKind::Banner) {
            // An unreadable, zero or negative length gives no record, and the upper limit keeps a
            // wild value from producing an endless list.
            const int n = std::clamp(IntField(s.strip(i, StripField::BannerDays)), 0, MaxBannerDays);
            const QString &text = s.strip(i, StripField::Synopsis);
            // The banner covers the n days that end at d. With ProductionDay 5 and BannerDays 2
            // the 0-based days are 3 and 4, printed as production days 4 and 5. Each is tested
            // against the range separately, so a banner may be shown in part.
            for (int day = d - n; day < d; ++day)
                if (!range.ShootingDaysOnly && wanted(day + 1))
                    records.push_back(DayRecord(dates, day, text, text));
        }
    }
    // Must come before the records are handed over: the fields receive the texts as they are then,
    // and a DayTotal set later would not reach them.
    const int days = AddDayTotals(records);
    const RecordFields fields(report);
    for (const ScheduleRecord &r : records)
        fields.Add(r);
    report.AddNamedValue(QStringLiteral("GrandTotal"),
                         range.All ? QStringLiteral("End")
                                   : QStringLiteral("End (Days %1 to %2)").arg(range.From).arg(range.To));
    report.AddNamedValue(QStringLiteral("ScheduleTotalField"), ScheduleTotal(records, days));
}

// ---------------------------------------------------------------- element summary

void FillElementSummary(Report &report, const Schedule &s, const std::set<int> &categories)
{
    AddHeader(report, s);
    report.AddNamedValue(QStringLiteral("HeaderField"), s.ProdTitle.isEmpty() ? QStringLiteral("Element summary")
                                                                              : QStringLiteral("Element summary - ") + QuotedTitle(s.ProdTitle));
    // Each scene's elements once, rather than reading every list once per element.
    std::vector<std::vector<int>> stripsOf(s.ElementCount + 1);
    // Strips are visited in rising order, so each list is sorted and a repeated entry within one
    // strip can only match the last number stored. Comparing with back() is therefore enough to
    // keep a strip from being listed twice.
    for (int i = 1; i <= s.StripCount; ++i)
        ForEachAssignmentEntry(s.strip(i, StripField::Elements), [&](QStringView entry) {
            const std::optional<int> e = AssignmentEntryElement(entry);
            if (e && *e >= 1 && *e <= s.ElementCount && (stripsOf[*e].empty() || stripsOf[*e].back() != i))
                stripsOf[*e].push_back(i);
        });
    for (int e = 1; e <= s.ElementCount; ++e) {
        // Elements that no strip carries are left out, which also guarantees that front() and
        // back() below have something to return.
        if (!categories.count(CategoryOf(s, e)) || stripsOf[e].empty())
            continue;
        const std::vector<int> &strips = stripsOf[e];
        // First and last follow from board order, with no search for the smallest or largest day.
        const int first = IntField(s.strip(strips.front(), StripField::ProductionDay));
        const int last = IntField(s.strip(strips.back(), StripField::ProductionDay));
        int used = 0;
        int previous = 0;
        for (size_t k = 0; k < strips.size(); ++k) {
            const int d = IntField(s.strip(strips[k], StripField::ProductionDay));
            // Counts changes of day, so neighbouring strips of one day count once. The test for k
            // == 0 is needed because day 0 is a real day and equals the starting value of
            // previous. Days 0, 0, 3 give 2 days used.
            if (k == 0 || d != previous)
                ++used;
            previous = d;
        }
        report.AddNamedValue(QStringLiteral("NameField"),
                             s.element(e, ElementField::ElementID) + QStringLiteral("  ") + s.element(e, ElementField::Description));
        report.AddNamedValue(QStringLiteral("DescField"), s.element(e, ElementField::ActorName));
        report.AddNamedValue(QStringLiteral("FirstField"), ShortDateOf(s, first));
        report.AddNamedValue(QStringLiteral("LastField"), ShortDateOf(s, last));
        // Both ends count, so days 0 to 3 make a total of 4, including the days between on which
        // the element is not used.
        report.AddNamedValue(QStringLiteral("TotalField"), QString::number(last - first + 1));
        report.AddNamedValue(QStringLiteral("UsedField"), QString::number(used));
        report.AddNamedValue(QStringLiteral("TypeField"), CategoryName(CategoryOf(s, e)));
        report.AddNamedValue(QStringLiteral("NotesField"), CommaTextLines(s.element(e, ElementField::Info)));
        report.AddNamedValue(QStringLiteral("PBField"),
                             s.element(e, ElementField::ShowOnBoard) == QLatin1String("1") ? QStringLiteral("Yes") : QStringLiteral("No"));
        report.AddNamedValue(QStringLiteral("HoldField"),
                             s.element(e, ElementField::Union) == QLatin1String("SAG") ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

// ---------------------------------------------------------------- values as JSON

QByteArray ReportValuesJson(Report &report)
{
    // Names and values alike go through JsonString, so quotes or line breaks in them cannot break
    // the structure.
    QString out = QStringLiteral("{\n  \"template\": ") + JsonString(report.FileName) + QStringLiteral(",\n  \"fields\": {");
    bool firstField = true;
    for (const ReportItem *field : report.Fields()) {
        // The comma is written before every field but the first, since JSON allows none after the
        // last. A field without values becomes an empty list.
        out += firstField ? QStringLiteral("\n    ") : QStringLiteral(",\n    ");
        firstField = false;
        out += JsonString(field->Name) + QStringLiteral(": [");
        for (int v = 0; v < field->Values.size(); ++v) {
            if (v > 0)
                out += QStringLiteral(", ");
            out += JsonString(field->Values[v]);
        }
        out += u']';
    }
    out += QStringLiteral("\n  }\n}\n");
    return out.toUtf8();
}

} // namespace kv
