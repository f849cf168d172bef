/*
 * Builds a large, repeatable schedule in memory for the benchmarks. The element table is filled
 * first, since scenes refer to elements by number. Strips are then appended in a fixed pattern to
 * just below the limit, the days are counted, and plain scenes fill whatever gap the rest days
 * left.
 */
#include "fullschedule.h"

#include "core/document/record.h"

#include <QRandomGenerator>

using namespace kv;

void FillFullSchedule(Schedule &s)
{
    s.InitAll();
    s.ProdTitle = "Full board";
    s.StartDate = "45000";
    s.RestDayRule = "D67";
    // The fixed seed gives every run the same element lists, so measurements can be compared.
    QRandomGenerator rng(42);
    for (int e = 1; e <= MaxElements; ++e) {
        Record &r = s.ElementTable[e];
        r = Record{};
        // Elements 1 to 60 get category 1 and the rest cycle through 2 to 15; element 61 gets 2 +
        // 5 = 7.
        int cat = e <= 60 ? 1 : 2 + (e % 14);
        r[ElementField::Description] = QStringLiteral("Element number %1").arg(e);
        r[ElementField::Category] = QString::number(cat);
        r[ElementField::ShowOnBoard] = "1";
        r[ElementField::ElementID] = cat == 1 ? QString::number(e) : CategoryAbbrevs[cat];
    }
    s.ElementCount = MaxElements;
    // Leave room for the rest days that rule D67 inserts.
    int target = MaxStrips - 60;
    int scene = 0;
    while (s.StripCount < target) {
        int n = s.StripCount + 1;
        s.InsertStrip(n);
        Record &r = s.Strips[n];
        // This test comes first, so a multiple of both 8 and 97, such as 776, becomes a type 2
        // strip.
        if (n % 8 == 0) {
            r[StripField::StripType] = "2";
            r[StripField::Pages] = "0";
            r[StripField::BannerDays] = "1";
            r[StripField::BannerColours] = "clBlack";
        } else if (n % 97 == 0) {
            r[StripField::StripType] = "4";
            r[StripField::Synopsis] = "TRAVEL DAY";
            r[StripField::BannerColours] = "clYellow,clBlack";
            r[StripField::BannerDays] = "1";
        } else {
            ++scene;
            r[StripField::StripType] = "1";
            r[StripField::SceneNo] = QString::number(scene);
            r[StripField::BreakdownNo] = QString::number(scene);
            r[StripField::DayNight] = (scene % 3) ? "D" : "N";
            r[StripField::IntExt] = (scene % 2) ? "I" : "E";
            r[StripField::ScriptPage] = QString::number(scene / 2 + 1);
            // Runs from 1 to 1.75 in steps of an eighth: scene 6 gets 1.75 and scene 7 gets 1
            // again.
            r[StripField::Pages] = QString::number(1 + (scene % 7) * 0.125);
            r[StripField::Synopsis] = QStringLiteral("Somebody does something important in scene %1").arg(scene);
            r[StripField::Location] = QStringLiteral("Location %1").arg(scene % 40);
            r[StripField::Set] = QStringLiteral("Set %1").arg(scene % 25);
            QStringList els;
            // Repeated draws are dropped, so each scene lists 30 different elements. bounded()
            // excludes its limit, so adding 1 gives 1 to MaxElements.
            while (els.size() < 30) {
                QString e = QString::number(1 + rng.bounded(MaxElements));
                if (!els.contains(e))
                    els << e;
            }
            r[StripField::Elements] = els.join(',');
        }
    }
    s.RecalcDays();
    // Top the board up to exactly 1000 strips, rest days included.
    while (s.StripCount < MaxStrips) {
        const int n = s.StripCount + 1;
        s.InsertStrip(n);
        Record &r = s.Strips[n];
        ++scene;
        r[StripField::StripType] = "1";
        r[StripField::SceneNo] = QString::number(scene);
        r[StripField::BreakdownNo] = QString::number(scene);
        r[StripField::DayNight] = "D";
        r[StripField::IntExt] = "E";
        r[StripField::Pages] = "0.5";
        r[StripField::Location] = QStringLiteral("Location %1").arg(scene % 40);
        r[StripField::Elements] = "1,2,3,61,62";
        // Another scene can bring in another rest day, so the days are recounted before the loop
        // tests StripCount again.
        s.RecalcDays();
    }
    // The scene counter also served as the breakdown number, so it now equals the highest one
    // used.
    s.LastBreakdownNo = scene;
}
