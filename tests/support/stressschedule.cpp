/*
 * Builds a large schedule by fixed arithmetic on the scene number, with nothing random, so each
 * run gives the same strips. The production details go in first, then the elements, then the
 * scenes with dividers between days, and the days are recalculated last. Elements must precede
 * scenes because assignScene derives element numbers from ElementCount and expects the cast at 1
 * to shape.Cast, which also means starting from a schedule without elements.
 */
#include "support/stressschedule.h"

#include "core/document/textutil.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace kvtest {

namespace {

// The scene number picks from these three tables by remainder, and buildStressSchedule writes the
// divisors 5, 4 and 3 out, so a table's length and its divisor must change together.
const char *const Places[] = {
    "HARBOUR MASTER'S OFFICE AND THE LONG CORRIDOR BEHIND THE CUSTOMS SHED",
    "KITCHEN",
    "ABANDONED RAILWAY STATION ON THE NORTHERN LINE, PLATFORM THREE",
    "CAR",
    "MOUNTAIN ROAD",
};
const char *const DayNights[] = {"D", "N", "DWN", "DSK"};
const char *const IntExts[] = {"I", "E", "I/E"};

QString writeLogo(const QString &dir)
{
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.fillRect(20, 20, 200, 80, QColor(32, 48, 96));
    p.end();
    const QString path = QDir(dir).filePath("stress-logo.png");
    return logo.save(path) ? path : QString();
}

void addDetails(kv::Schedule &s, const QString &logoDir)
{
    s.ProdTitle = "The Extraordinarily Long and Winding Road to the Harbour Lights at the End of Everything";
    s.Company = "Northern Lights and Long Shadows Motion Picture Company Limited";
    s.Address = kv::JoinCommaText({"Unit 14, The Old Mill", "Riverside Business Park", "1200 Long Harbour Road",
                                   "Port Ellery", "Westmarch County WM4 7QT", "United Kingdom"});
    s.Director = "Anastasia Kowalczyk-Fitzgerald-Montgomery";
    s.Producer = "Bartholomew Okonkwo-Vanderbilt-Saint-Clair";
    s.Reference = "NLLS-2027-0042-HARBOUR";
    s.StartDate = QString::number(kv::NumberFromDate(QDate(2027, 4, 5)));
    if (!logoDir.isEmpty())
        s.LogoFile = writeLogo(logoDir);
}

void addElements(kv::Schedule &s, const StressShape &shape)
{
    for (int c = 1; c <= shape.Cast; ++c) {
        const int e = addElement(s, QString("CAST MEMBER NUMBER %1").arg(c), 1, QString::number(c));
        s.element(e, kv::ElementField::ActorName) = QString("Actor Playing Part %1").arg(c);
        s.element(e, kv::ElementField::Union) = c % 3 ? "SAG" : "NONE";
        s.element(e, kv::ElementField::Info)
            = c == 1 ? kv::JoinCommaText({"Needs a driver", "Early call", "Allergic to feathers"}) : QString();
    }
    for (int i = 1; i <= 6; ++i)
        addElement(s, QString("Extras group %1 (passengers and porters)").arg(i), 2, QString());
    for (int i = 1; i <= 8; ++i)
        addElement(s, QString("Prop %1 with a rather long description").arg(i), 5, QString());
    for (int i = 1; i <= 3; ++i)
        addElement(s, QString("Vintage vehicle %1").arg(i), 7, QString());
}

// Pages in eighths: day 1's four scenes make 2 4/8, the others vary.
QString scenePages(int scene)
{
    static const int day1[] = {5, 4, 8, 3};
    // Multiples of 5 leave only 0, 5 or 10 over 15, so later scenes have 1, 6 or 11 eighths: scene
    // 4 gives 20 % 15 = 5, hence 6 eighths, written 0.75.
    const int eighths = scene < 4 ? day1[scene] : 1 + (scene * 5) % 15;
    return QString::number(eighths / 8.0);
}

void assignScene(kv::Schedule &s, int strip, int scene, const StressShape &shape)
{
    const int cast = scene == 9 ? shape.CrowdedSceneCast : 1 + scene % 8;
    // Consecutive numbers wrap round the cast, so nobody comes twice while the count stays within
    // shape.Cast. Scene 9 takes members 10 to 34.
    for (int k = 0; k < cast; ++k)
        s.AssignElement(strip, 1 + (scene + k) % shape.Cast);
    const int others = s.ElementCount - shape.Cast;
    for (int k = 0; k < scene % 5; ++k)
        s.AssignElement(strip, shape.Cast + 1 + (scene * 3 + k) % others);
}

} // namespace

void buildStressSchedule(kv::Schedule &s, const QString &logoDir, const StressShape &shape)
{
    addDetails(s, logoDir);
    addElements(s, shape);
    // Day 1 takes four scenes, the rest are spread evenly over the other days.
    const int rest = shape.Scenes - 4;
    int day = 0;
    for (int scene = 0; scene < shape.Scenes; ++scene) {
        // Multiplies before dividing to keep the spread even. With the defaults rest is 191: scene
        // 8 gives 1 + 176 / 191 = 1, scene 9 gives 1 + 220 / 191 = 2, and the last, 194, gives 1 +
        // 8360 / 191 = 44.
        const int dayOf = scene < 4 ? 0 : 1 + (scene - 4) * (shape.Days - 1) / rest;
        if (dayOf != day) {
            addDivider(s);
            day = dayOf;
        }
        const int strip = addScene(s, scenePages(scene), DayNights[scene % 4], IntExts[scene % 3],
                                   QString("%1A").arg(scene + 1));
        s.strip(strip, kv::StripField::Location) = Places[scene % 5];
        s.strip(strip, kv::StripField::Set) = scene % 2 ? "Studio 4 backlot" : "Harbour front";
        s.strip(strip, kv::StripField::ScriptPage) = QString::number(scene / 2 + 1);
        s.strip(strip, kv::StripField::Synopsis)
            = scene % 3 ? QString("Scene %1 moves the story on.").arg(scene + 1)
                        : QString("Scene %1: a long synopsis in which everyone on the harbour front argues about "
                                  "the lights, the tide, the weather and who left the gate open.").arg(scene + 1);
        s.strip(strip, kv::StripField::Notes) = scene % 4 ? QString() : kv::JoinCommaText({"Rain", "Night shoot"});
        assignScene(s, strip, scene, shape);
    }
    // The loop adds a divider only when a new day begins, so the last day is closed here: 44 from
    // the loop and this one make 45.
    addDivider(s);
    s.RecalcDays();
}

int crowdedSceneStrip(const kv::Schedule &s)
{
    int best = 0, most = -1;
    for (int i = 1; i <= s.StripCount; ++i) {
        if (!s.isStripType(i, kv::StripKind::Scene))
            continue;
        int n = 0;
        // Elements of every category count. By default scene 9 has 25 cast and 4 others, 29 in
        // all, against at most 12 in another scene.
        for (int e = 1; e <= s.ElementCount; ++e)
            n += s.IsAssigned(i, e) ? 1 : 0;
        // Starting from -1 lets a scene with nothing assigned win; a tie keeps the earlier strip,
        // and 0 is returned when no strip is a scene.
        if (n > most) {
            most = n;
            best = i;
        }
    }
    return best;
}

} // namespace kvtest
