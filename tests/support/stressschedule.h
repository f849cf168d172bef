#pragma once

// A schedule that pushes the paperwork to its edges: 195 scenes over 45 shooting days, 60 cast
// members, one scene carrying 25 of them, a six-line address, a long title and crew names, long
// locations and a logo. Day 1 holds four scenes of 2 4/8 pages from Monday, April 5, 2027.

#include "core/document/schedule.h"

#include <QString>

namespace kvtest {

struct StressShape {
    int Scenes = 195;
    int Days = 45;
    int Cast = 60;
    int CrowdedSceneCast = 25;  // the cast of the crowded scene (the 10th)
};

// Fills an empty schedule; the logo is written into logoDir (none when it is empty).
void buildStressSchedule(kv::Schedule &s, const QString &logoDir, const StressShape &shape = {});

// The strip of the scene with the most cast.
int crowdedSceneStrip(const kv::Schedule &s);

} // namespace kvtest
