#pragma once

#include <QPageSize>

namespace kv {

// The paper of the user's locale: Letter where the locale measures in inches (the United
// States and its neighbours), else A4. Board printing and the "PaperSize = Locale" templates
// use it.
QPageSize LocalePaperSize();

} // namespace kv
