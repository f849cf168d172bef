#pragma once

#include <QString>

namespace kv {

class Schedule;

// The hover information of a strip on the board, lines joined with "\n"; empty for banners,
// strips of any other kind and numbers outside the table.
QString StripHintText(const Schedule &s, int strip);

} // namespace kv
