#include "core/board/stripcolours.h"

#include "core/board/palettecolours.h"
#include "core/document/colournames.h"
#include "core/document/record.h"
#include "core/document/schedule.h"

namespace kv {

namespace {

constexpr int BannerSlot = 9;
constexpr int OtherSlot = 10;

bool ValidStrip(int strip)
{
    return strip >= 1 && strip <= MaxStrips;
}

// 0 day, 1 night, -1 neither. Dawn counts as day, dusk as night.
int DayOrNight(const QString &dayNight)
{
    if (dayNight == QLatin1String("D") || dayNight == QLatin1String("DWN"))
        return 0;
    if (dayNight == QLatin1String("N") || dayNight == QLatin1String("DSK"))
        return 1;
    return -1;
}

// 0 exterior, 1 interior, 2 both, -1 none.
int InteriorExterior(const QString &intExt)
{
    if (intExt == QLatin1String("E"))
        return 0;
    if (intExt == QLatin1String("I"))
        return 1;
    if (intExt == QLatin1String("I/E"))
        return 2;
    return -1;
}

// The banner's own colour text: before the first comma for the fill, the (at most 20)
// characters after it for the text; nothing when there is no comma.
std::optional<QString> BannerColourText(const Schedule &s, int strip, bool fill)
{
    const QString &pair = s.Strips[strip][StripField::BannerColours];
    const qsizetype comma = pair.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    return fill ? pair.left(comma) : pair.mid(comma + 1, 20);
}

ColourValue StripColour(const Schedule &s, int strip, bool fill)
{
    const auto &table = fill ? s.Prefs.StripBack : s.Prefs.StripText;
    if (!ValidStrip(strip))
        return table[OtherSlot];
    const int slot = StripColourSlot(s, strip);
    if (s.Strips[strip][StripField::StripType] != StripKind::Banner)
        return table[slot];
    const std::optional<QString> text = BannerColourText(s, strip, fill);
    // A colour text that cannot be read falls back to the banner default as well.
    if (!text)
        return table[BannerSlot];
    return StringToColor(*text, table[BannerSlot], PaletteColours());
}

} // namespace

int StripColourSlot(const Schedule &s, int strip)
{
    if (!ValidStrip(strip))
        return OtherSlot;
    const Record &r = s.Strips[strip];
    const QString &type = r[StripField::StripType];
    if (type == StripKind::Divider)
        return 7;
    if (type == StripKind::RestDay)
        return 8;
    if (type == StripKind::Banner)
        return BannerSlot;
    const int dn = DayOrNight(r[StripField::DayNight]);
    const int ie = InteriorExterior(r[StripField::IntExt]);
    if (dn < 0 || ie < 0)
        return OtherSlot;
    return dn * 3 + ie + 1;
}

QColor StripBackColour(const Schedule &s, int strip)
{
    return ToQColor(StripColour(s, strip, true));
}

QColor StripTextColour(const Schedule &s, int strip)
{
    return ToQColor(StripColour(s, strip, false));
}

} // namespace kv
