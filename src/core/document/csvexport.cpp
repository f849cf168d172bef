#include "core/document/csvexport.h"

#include "core/document/assignmentlist.h"
#include "core/document/safesave.h"
#include "core/document/schedule.h"
#include "core/document/textutil.h"


#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kv {

namespace {

const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
// Several values in one cell (a scene's cast, an element's scenes).
const QString ListSeparator = QStringLiteral("; ");

bool NeedsQuotes(const QString &text)
{
    for (QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

bool LooksLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QString TypeName(const QString &type)
{
    if (type == StripKind::Scene)
        return QStringLiteral("Scene");
    if (type == StripKind::Divider)
        return QStringLiteral("Day divider");
    if (type == StripKind::RestDay)
        return QStringLiteral("Rest day");
    if (type == StripKind::Banner)
        return QStringLiteral("Banner");
    return type;
}

// "2 3/8" as the board shows it; a text that is no number stays as it is.
QString PagesCell(const QString &pages)
{
    const std::optional<double> x = ParseNumber(pages);
    return x ? PagesToText(*x) : pages;
}

QString NumberCell(std::optional<int> n)
{
    return n ? QString::number(*n) : QString();
}

// Production day n (1-based) as "yyyy-MM-dd"; empty without a start date.
QString DayDate(const Schedule &s, std::optional<int> day)
{
    if (!day || *day < 1)
        return QString();
    const std::optional<double> start = ParseNumber(s.StartDate);
    if (!start)
        return QString();
    const std::optional<QDate> date = DateFromNumber(*start + *day - 1);
    return date ? date->toString(Qt::ISODate) : QString();
}

// The 1-based shooting day and production day a strip stands for. A scene carries the days
// completed before it, so it is shot on the next one; dividers, rest days and banners that
// move the days on carry the number of the day they end or reach. A banner that moves no day
// (its counts are those of the strip before it) stands inside a day, as a scene does. A rest
// day is no shooting day.
struct StripDays {
    std::optional<int> Shooting;
    std::optional<int> Production;
};

// Does strip n carry the same day counts as the strips before it? Every strip above holds the
// counts reached before strip n, but a scene whose length is no number keeps whatever counts it
// had, so those are passed over; above the first strip both counts are 0.
bool MovesNoDay(const Schedule &s, int n)
{
    int above = n - 1;
    while (above >= 1 && s.isStripType(above, StripKind::Scene)
           && !ParseNumber(s.strip(above, StripField::Pages)))
        --above;
    const auto before = [&s, above](int field) {
        return above >= 1 ? ParseInt(s.strip(above, field)) : std::optional<int>(0);
    };
    return ParseInt(s.strip(n, StripField::ShootDay)) == before(StripField::ShootDay)
        && ParseInt(s.strip(n, StripField::ProductionDay)) == before(StripField::ProductionDay);
}

StripDays DaysOf(const Schedule &s, int n)
{
    const QString &type = s.strip(n, StripField::StripType);
    std::optional<int> shoot = ParseInt(s.strip(n, StripField::ShootDay));
    std::optional<int> production = ParseInt(s.strip(n, StripField::ProductionDay));
    if (type == StripKind::Scene || (type == StripKind::Banner && MovesNoDay(s, n))) {
        if (shoot)
            ++*shoot;
        if (production)
            ++*production;
        return {shoot, production};
    }
    if (type == StripKind::RestDay)
        return {std::nullopt, production};
    if (type == StripKind::Divider || type == StripKind::Banner)
        return {shoot, production};
    return {};
}

// The scene's elements by category, in element-number order: descriptions joined by "; ".
std::array<QString, 16> ElementsByCategory(const Schedule &s, int n)
{
    std::vector<int> assigned;
    ForEachAssignmentEntry(s.strip(n, StripField::Elements), [&](QStringView entry) {
        const std::optional<int> e = AssignmentEntryElement(entry);
        if (e && *e >= 1 && *e <= s.ElementCount)
            assigned.push_back(*e);
    });
    std::sort(assigned.begin(), assigned.end());
    assigned.erase(std::unique(assigned.begin(), assigned.end()), assigned.end());
    std::array<QString, 16> cells;
    for (int e : assigned) {
        const std::optional<int> category = ParseInt(s.element(e, ElementField::Category));
        if (!category || *category < 1 || *category > 15)
            continue;
        QString &cell = cells[*category];
        if (!cell.isEmpty())
            cell += ListSeparator;
        cell += s.element(e, ElementField::Description);
    }
    return cells;
}

// For every element, the breakdown numbers of the scenes it is assigned to, in board order:
// one walk over the board instead of one per element.
std::vector<QStringList> ScenesOfElements(const Schedule &s)
{
    std::vector<QStringList> scenes(s.ElementCount + 1);
    std::vector<int> lastStrip(s.ElementCount + 1, 0);  // an element listed twice counts once
    for (int n = 1; n <= s.StripCount; ++n) {
        if (!s.isStripType(n, StripKind::Scene))
            continue;
        const QString &number = s.strip(n, StripField::BreakdownNo);
        if (number.isEmpty())
            continue;
        ForEachAssignmentEntry(s.strip(n, StripField::Elements), [&](QStringView entry) {
            const std::optional<int> e = AssignmentEntryElement(entry);
            if (e && *e >= 1 && *e <= s.ElementCount && lastStrip[*e] != n) {
                lastStrip[*e] = n;
                scenes[*e] << number;
            }
        });
    }
    return scenes;
}

QStringList ElementFields(const Schedule &s, int e, const QStringList &scenes)
{
    const QString &category = s.element(e, ElementField::Category);
    const std::optional<int> c = ParseInt(category);
    return {QString::number(e),
            c && *c >= 1 && *c <= 15 ? CategoryNames[*c] : category,
            s.element(e, ElementField::ElementID),
            s.element(e, ElementField::Description),
            s.element(e, ElementField::ActorName),
            s.element(e, ElementField::Union) == QLatin1String("SAG") ? Yes : No,
            s.element(e, ElementField::ShowOnBoard) == QLatin1String("1") ? Yes : No,
            scenes.join(ListSeparator)};
}

// One record of the strips table.
QStringList StripFields(const Schedule &s, int n)
{
    const bool scene = s.isStripType(n, StripKind::Scene);
    // Outside scenes field 1 holds the day's date text, given in the date column instead.
    auto sceneOnly = [&](int field) { return scene ? s.strip(n, field) : QString(); };
    const StripDays days = DaysOf(s, n);
    QStringList fields = {
        QString::number(n),
        TypeName(s.strip(n, StripField::StripType)),
        sceneOnly(StripField::BreakdownNo),
        sceneOnly(StripField::SceneNo),
        sceneOnly(StripField::ScriptPage),
        PagesCell(s.strip(n, StripField::Pages)),
        sceneOnly(StripField::IntExt),
        sceneOnly(StripField::DayNight),
        sceneOnly(StripField::Location),
        sceneOnly(StripField::Set),
        sceneOnly(StripField::Sequence),
        s.strip(n, StripField::Synopsis),  // a banner's text is here too
        SplitCommaText(sceneOnly(StripField::Notes)).join(QLatin1Char('\n')),
        NumberCell(days.Shooting),
        NumberCell(days.Production),
        DayDate(s, days.Production),
    };
    const std::array<QString, 16> elements =
        scene ? ElementsByCategory(s, n) : std::array<QString, 16>{};
    for (int c = 1; c <= 15; ++c)
        fields << elements[c];
    return fields;
}

QByteArray Table(const QStringList &header, int rows, auto &&fields)
{
    QString out = CsvRecord(header) + QStringLiteral("\r\n");
    for (int i = 1; i <= rows; ++i)
        out += CsvRecord(fields(i)) + QStringLiteral("\r\n");
    return out.toUtf8();
}

} // namespace

QString CsvField(const QString &text)
{
    const QString value = LooksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    if (!NeedsQuotes(value))
        return value;
    QString inner = value;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CsvRecord(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += CsvField(fields[i]);
    }
    return out;
}

QStringList StripsCsvHeader()
{
    QStringList header = {QStringLiteral("Strip number"),   QStringLiteral("Type"),
                          QStringLiteral("Breakdown number"), QStringLiteral("Scene number"),
                          QStringLiteral("Script page"),    QStringLiteral("Pages"),
                          QStringLiteral("I/E"),            QStringLiteral("D/N"),
                          QStringLiteral("Location"),       QStringLiteral("Set"),
                          QStringLiteral("Sequence"),       QStringLiteral("Synopsis"),
                          QStringLiteral("Notes"),          QStringLiteral("Shooting day"),
                          QStringLiteral("Production day"), QStringLiteral("Date")};
    for (int c = 1; c <= 15; ++c)
        header << CategoryNames[c];
    return header;
}

QByteArray StripsCsv(const Schedule &s)
{
    return Table(StripsCsvHeader(), s.StripCount, [&](int n) { return StripFields(s, n); });
}

QStringList ElementsCsvHeader()
{
    return {QStringLiteral("Number"),     QStringLiteral("Category"),
            QStringLiteral("Board ID"),   QStringLiteral("Description"),
            QStringLiteral("Actor name"), QStringLiteral("Hold rule"),
            QStringLiteral("Shown on board"), QStringLiteral("Breakdown numbers")};
}

std::vector<QStringList> StripsRecords(const Schedule &s)
{
    std::vector<QStringList> records;
    records.reserve(s.StripCount);
    for (int n = 1; n <= s.StripCount; ++n)
        records.push_back(StripFields(s, n));
    return records;
}

std::vector<QStringList> ElementsRecords(const Schedule &s)
{
    const std::vector<QStringList> scenes = ScenesOfElements(s);
    std::vector<QStringList> records;
    records.reserve(s.ElementCount);
    for (int e = 1; e <= s.ElementCount; ++e)
        records.push_back(ElementFields(s, e, scenes[e]));
    return records;
}

QByteArray ElementsCsv(const Schedule &s)
{
    const std::vector<QStringList> scenes = ScenesOfElements(s);
    return Table(ElementsCsvHeader(), s.ElementCount,
                 [&](int e) { return ElementFields(s, e, scenes[e]); });
}

QString CsvWriteErrorMessage(const QString &path)
{
    return QStringLiteral("Error writing file ") + path
        + QStringLiteral(". Check that the folder exists and that you may write to it.");
}

QString WriteCsvFile(const QString &path, const QByteArray &bytes)
{
    return SaveBytesSafely(path, bytes) ? QString() : CsvWriteErrorMessage(path);
}

} // namespace kv
