/*
 * Gives tests plain file access and builders for small schedules. The builders append to tables
 * numbered from 1 and return the new number, with which the caller sets further fields or assigns
 * elements. None of them calls RecalcDays; that is left to the caller once the strips are in
 * place.
 */
#include "support/testsupport.h"

#include <QFile>

namespace kvtest {

QString binPath(const QString &name) { return QStringLiteral(KV_BIN_DIR "/") + name; }

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

static int addStrip(kv::Schedule &s, const QString &type)
{
    // Inserting one past the end appends; StripCount is read again afterwards because it then
    // names the new strip.
    s.InsertStrip(s.StripCount + 1);
    s.strip(s.StripCount, kv::StripField::StripType) = type;
    return s.StripCount;
}

int addScene(kv::Schedule &s, const QString &pages, const QString &dayNight, const QString &intExt,
             const QString &sceneNo)
{
    int n = addStrip(s, kv::StripKind::Scene);
    s.strip(n, kv::StripField::Pages) = pages;
    s.strip(n, kv::StripField::DayNight) = dayNight;
    s.strip(n, kv::StripField::IntExt) = intExt;
    // The default scene number is the strip's position, dividers included, while breakdown numbers
    // run on their own: scene, divider, scene on an empty schedule gives scene numbers 1 and 3.
    s.strip(n, kv::StripField::SceneNo) = sceneNo.isEmpty() ? QString::number(n) : sceneNo;
    s.strip(n, kv::StripField::BreakdownNo) = QString::number(++s.LastBreakdownNo);
    return n;
}

int addDivider(kv::Schedule &s)
{
    int n = addStrip(s, kv::StripKind::Divider);
    s.strip(n, kv::StripField::Pages) = "0";
    s.strip(n, kv::StripField::BannerDays) = "1";
    s.strip(n, kv::StripField::BannerColours) = "clBlack";
    return n;
}

int addBanner(kv::Schedule &s, const QString &text, const QString &days)
{
    int n = addStrip(s, kv::StripKind::Banner);
    s.strip(n, kv::StripField::Synopsis) = text;
    s.strip(n, kv::StripField::BannerDays) = days;
    s.strip(n, kv::StripField::BannerColours) = "clYellow,clBlack";
    return n;
}

int addElement(kv::Schedule &s, const QString &description, int category, const QString &id)
{
    int n = ++s.ElementCount;
    // Starts from a blank record so that nothing left in this slot carries over into the new
    // element.
    s.ElementTable[n] = kv::Record{};
    s.element(n, kv::ElementField::Description) = description;
    s.element(n, kv::ElementField::Category) = QString::number(category);
    s.element(n, kv::ElementField::ShowOnBoard) = "1";
    s.element(n, kv::ElementField::ElementID) = id;
    return n;
}

QStringList stripTypes(const kv::Schedule &s)
{
    QStringList out;
    for (int i = 1; i <= s.StripCount; ++i)
        out << s.strip(i, kv::StripField::StripType);
    return out;
}

} // namespace kvtest
