#include "core/document/assignmentlist.h"

#include <QString>  // QStringView::toInt is defined there

namespace kv::detail {

std::optional<int> ReadUnusualEntry(QStringView entry)
{
    bool ok = false;
    const int v = entry.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace kv::detail
