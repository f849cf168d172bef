#pragma once

#include "core/document/schedule.h"

// A full schedule: 1000 strips (scenes with a divider every eight strips and a banner now and
// then), 500 elements, about 30 elements assigned to each scene, start date and rule "D67".
void FillFullSchedule(kv::Schedule &schedule);
