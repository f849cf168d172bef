#pragma once

// A board too big for one printed page either way: 195 scenes over 45 shooting days and 132
// elements, 60 of them cast (one scene carries 25), so both the strips and the element rows
// run on over further pages. Every element is used by some scene, the last one included, and
// the cast work in runs with gaps, so the day out of days has starts, holds, drops and pick-ups.

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "support/testsupport.h"

#include <QDate>
#include <QString>

namespace kvtest {

struct StressBoardShape {
    int Scenes = 195;
    int Days = 45;
    int Elements = 132;
    int Cast = 60;
    int CrowdedCast = 25;  // the cast of the tenth scene
};

// What every element's description starts with ("Cast member 7", "Element 90"); every
// seventh cast member's goes on far past any column.
inline QString stressElementKey(int element, int cast)
{
    return (element <= cast ? QStringLiteral("Cast member %1") : QStringLiteral("Element %1")).arg(element);
}

inline QString stressElementName(int element, int cast)
{
    const QString key = stressElementKey(element, cast);
    return element <= cast && element % 7 == 0 ? key + QStringLiteral(", the harbour master's long-lost daughter")
                                               : key;
}

inline void buildStressBoard(kv::Schedule &s, const StressBoardShape &shape = {})
{
    s.ProdTitle = QStringLiteral("The Extraordinarily Long and Winding Road to the Harbour Lights at the End of Everything");
    s.StartDate = QString::number(kv::NumberFromDate(QDate(2027, 4, 5)));
    for (int e = 1; e <= shape.Elements; ++e) {
        const bool cast = e <= shape.Cast;
        const int n = addElement(s, stressElementName(e, shape.Cast), cast ? 1 : 2 + e % 10,
                                 cast ? QString::number(e) : QString());
        s.element(n, kv::ElementField::Union) = e % 3 ? QStringLiteral("SAG") : QStringLiteral("NONE");
    }
    const int others = shape.Elements - shape.Cast;
    int day = 0;
    for (int scene = 0; scene < shape.Scenes; ++scene) {
        const int dayOf = scene * shape.Days / shape.Scenes;
        if (dayOf != day) {
            addDivider(s);
            day = dayOf;
        }
        const int strip = addScene(s, QString::number((1 + scene % 7) / 8.0), scene % 2 ? "N" : "D",
                                   scene % 3 ? "I" : "E", QStringLiteral("%1A").arg(scene + 1));
        s.strip(strip, kv::StripField::Location) = QStringLiteral("HARBOUR FRONT %1").arg(scene % 9);
        // Cast in runs: member c works on the scenes of a window that moves along the board.
        const int cast = scene == 9 ? shape.CrowdedCast : 1 + scene % 6;
        for (int k = 0; k < cast; ++k)
            s.AssignElement(strip, 1 + (scene / 3 + k * 7) % shape.Cast);
        for (int k = 0; k < 3 && others > 0; ++k)
            s.AssignElement(strip, shape.Cast + 1 + (scene * 3 + k) % others);
    }
    addDivider(s);
    s.RecalcDays();
}

} // namespace kvtest
