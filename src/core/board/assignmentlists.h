#pragma once

#include "core/document/schedule.h"

#include <vector>

namespace kv {

// Bulk rewrites of every strip's assignment list when element numbers change. Each gives the
// same lists as the one-pair-at-a-time UnassignElement / AssignElement sequence it replaces,
// in one pass per strip.

// Element `deleted` of `count` elements goes away: its entries are dropped and every entry e
// in deleted+1..count becomes e-1, moved to the end of the list in ascending order (as when
// each is unassigned and its new number assigned, lowest first).
void RenumberForElementDelete(Schedule &s, int deleted, int count);

// A new element opens at `at` among `count` elements: every entry e in at..count becomes e+1,
// moved to the end of the list in descending order (renumbered from the highest down). Then
// strip i gets the new element assigned where assignNew[i] is set.
void RenumberForElementInsert(Schedule &s, int at, int count, const std::vector<bool> &assignNew = {});

// Element order changed: newOfOld[e] is the new number of old element e (1..count). Every
// list becomes the new numbers of its entries in 1..count, ascending, each once.
void RemapAssignmentsAscending(Schedule &s, const std::vector<int> &newOfOld, int count);

} // namespace kv
