#pragma once

#include "core/import/screenplay.h"

#include <QStringList>

namespace kv {

// Fountain: a screenplay in plain text whose paragraphs are told apart by blank lines, capitals
// and a few marks. The lines as the shared line reader gives them; notes ([[...]]) and the
// boneyard (/* ... */) are dropped first and never reach the screenplay.
Screenplay ParseFountain(const QStringList &lines);

} // namespace kv
