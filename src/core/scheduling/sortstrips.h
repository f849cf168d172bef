#pragma once

#include "core/document/schedule.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kv {

// Sorting the scene strips by up to three keys: a preview of the order, sorted in passes,
// then written back to the strip table. Dividers, banners and rest days are dropped.

inline const QString SortStripsCaption = QStringLiteral("sort strips");
inline const QString SortDividersQuestion = QStringLiteral(
    "As you probably know, your schedule contains one or more Day Dividers. However, their "
    "positioning will be meaningless once you sort the strips, so the dividers will be deleted "
    "if you continue. \n\nAre you sure you wish to delete these dividers and sort the rest of the "
    "strips?");

// The preview columns, which are also the sort keys, in the order of the key lists.
enum class SortColumn : int { Strip = 0, Scene, Location, DayNight, IntExt, Synopsis };
constexpr int SortColumnCount = 6;

// "Strip number", "Scene number", "Location", "Day / Night", "Int / Ext", "Synopsis".
extern const std::array<QString, SortColumnCount> SortKeyNames;
// "#", "Scene", "Location", "D/N", "I/E", "Synopsis" and their pixel widths.
extern const std::array<QString, SortColumnCount> SortColumnHeaders;
extern const std::array<int, SortColumnCount> SortColumnWidths;
// The keys the dialog opens with: Location, then Day / Night, then Int / Ext.
constexpr SortColumn DefaultHighKey = SortColumn::Location;
constexpr SortColumn DefaultMidKey = SortColumn::DayNight;
constexpr SortColumn DefaultLowKey = SortColumn::IntExt;

// One scene strip in the preview: its six cells ("#" is its number in the strip table).
using SortRow = std::array<QString, SortColumnCount>;

struct SortPreview {
    std::vector<SortRow> Rows;
    bool HasDividers = false;  // the table held a strip that is not a scene
    bool HasDayDividers = false;  // ... a day divider
    bool HasBanners = false;      // ... a banner
};

// The scene strips in board order.
SortPreview BuildSortPreview(const Schedule &s);

// Compares two cells of a column: "#" and "Scene" by their leading whole numbers, the others
// as text in the user's collation order. Negative, zero or positive.
int CompareSortCells(SortColumn column, const QString &a, const QString &b);

// One stable ascending pass by a column; rows with equal keys keep their order.
void SortGridByCols(SortPreview &preview, SortColumn column);
// "&Sort": the lowest key first, then the next, then the highest, so rows come out ordered by
// highest, next, lowest key. A missing key (None) is skipped.
void SortPreviewByKeys(SortPreview &preview, SortColumn high, std::optional<SortColumn> mid,
                       std::optional<SortColumn> low);

// Rebuilds the strip table in the preview's order (read from its "#" cells) after the undo step
// "sort strips". Rows naming no strip of the table are skipped.
void UpdateStrips(Schedule &s, const SortPreview &preview);
// OK once the user has agreed: UpdateStrips, no strip selected, the board scrolled to its first
// strip, and SetModified, which recounts the days and brings back the automatic rest days.
void ApplySortedOrder(Schedule &s, const SortPreview &preview);

// Key names as kvtool takes them ("strip", "scene", "location", "daynight", "intext",
// "synopsis"); nothing for another word.
std::optional<SortColumn> SortColumnFromWord(const QString &word);

} // namespace kv
