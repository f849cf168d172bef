// Room for grown text: rows of cells grow alike and what lies below moves down.
#include "core/reports/reportstretch_p.h"

#include <algorithm>
#include <numeric>

namespace kv::reportlayout {

namespace {

constexpr double Epsilon = 1e-6;

bool SharesWidth(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() - Epsilon && b.left() < a.right() - Epsilon;
}

// b starts at or below a's foot, in some of a's width.
bool Below(const QRectF &a, const QRectF &b)
{
    return b.top() >= a.bottom() - Epsilon && SharesWidth(a, b);
}

bool SameRow(const QRectF &a, const QRectF &b)
{
    return std::abs(a.top() - b.top()) < Epsilon && std::abs(a.height() - b.height()) < Epsilon;
}

std::vector<double> RowGrowth(const std::vector<StretchItem> &items)
{
    std::vector<double> grow(items.size(), 0.0);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Stretch)
            grow[i] = std::max(0.0, items[i].Need);
    std::vector<double> row = grow;
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j)
            if (items[i].Stretch && items[j].Stretch && SameRow(items[i].Rect, items[j].Rect))
                row[i] = std::max(row[i], grow[j]);
    return row;
}

} // namespace

BandStretch StretchBand(const std::vector<StretchItem> &items, double bandHeight)
{
    BandStretch out;
    out.Height = bandHeight;
    out.Grow = RowGrowth(items);
    out.Shift.assign(items.size(), 0.0);
    if (std::none_of(out.Grow.begin(), out.Grow.end(), [](double g) { return g > Epsilon; }))
        return out;
    // Top to bottom, so that each item's shift is known before the items below it need it.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return items[a].Rect.top() < items[b].Rect.top(); });
    // Items that start at one height move as one, so that a row stays a row.
    for (size_t k = 0; k < order.size();) {
        size_t end = k;
        double rowShift = 0;
        for (; end < order.size() && items[order[end]].Rect.top() < items[order[k]].Rect.top() + Epsilon; ++end) {
            const size_t i = order[end];
            for (size_t m = 0; m < k; ++m) {
                const size_t j = order[m];
                if (Below(items[j].Rect, items[i].Rect))
                    rowShift = std::max(rowShift, out.Shift[j] + out.Grow[j]);
            }
        }
        for (; k < end; ++k)
            out.Shift[order[k]] = rowShift;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const double moved = out.Shift[i] + out.Grow[i];
        if (moved > Epsilon)
            out.Height = std::max(out.Height, std::max(bandHeight, items[i].Rect.bottom()) + moved);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Stretch)
            continue;
        const bool last = std::none_of(items.begin(), items.end(), [&](const StretchItem &other) {
            return &other != &items[i] && Below(items[i].Rect, other.Rect);
        });
        if (last)
            out.Grow[i] = std::max(out.Grow[i], out.Height - bandHeight - out.Shift[i]);
    }
    return out;
}

} // namespace kv::reportlayout
