/*
 * Carries the preferences from the settings and the store into one set of editable values, and
 * back again. PreferencesInit and ApplyPreferences mirror each other: both limit the autosave
 * interval, replace a blank font name and turn the silencing switches round into warn flags.
 * Description lines are translated between list index and stored number through a single table.
 */
#include "core/scheduling/preferences.h"

#include "core/document/inistore.h"
#include "core/document/settings.h"

#include <QDir>

#include <algorithm>

namespace kv {

const std::array<DescLineEntry, 5> &DescLineEntries()
{
    // The order here is the list order, so an index is a place in this table: index 1 is Synopsis,
    // stored as 7.
    static const std::array<DescLineEntry, 5> entries{{
        {QStringLiteral("Location"), 12},
        {QStringLiteral("Synopsis"), 7},
        {QStringLiteral("Sequence"), 11},
        {QStringLiteral("Scene number(s)"), 2},
        {QStringLiteral("Notes"), 19},
    }};
    return entries;
}

int DescLineIndex(int stored, int fallback)
{
    const auto &entries = DescLineEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Stored == stored)
            return int(i);
    }
    return fallback;
}

std::optional<int> DescLineStored(int index)
{
    const auto &entries = DescLineEntries();
    if (index < 0 || index >= int(entries.size()))
        return std::nullopt;
    return entries[std::size_t(index)].Stored;
}

QString PreferencesFontName(const QString &boardFont)
{
    // Trimming serves only the blank test; any other name is returned with its spaces.
    return boardFont.trimmed().isEmpty() ? QStringLiteral("Arial") : boardFont;
}

PreferenceValues PreferencesInit(const Settings &settings, const IniStore &ini)
{
    PreferenceValues v;
    v.WarnAutoRest = !IsSilenced(ini, AutoRestSilencer);
    v.WarnSceneChange = !IsSilenced(ini, SceneChangeSilencer);
    v.WarnCallSheetRest = !IsSilenced(ini, CallSheetRestSilencer);
    v.WeatherUrl = settings.WeatherUrl;
    v.AutosaveMinutes = std::clamp(settings.AutosaveMinutes, 0, MaxAutosaveMinutes);
    v.ScenePopups = settings.ScenePopups;
    v.ShowShootingDays = settings.ShowShootingDays;
    v.BoardFont = PreferencesFontName(settings.BoardFont);
    // A stored number missing from the table shows the default entry, and applying the values
    // unchanged then stores that entry's number, 12 for the first line.
    v.DescLine1Index = DescLineIndex(settings.DescLine1, DefaultDescLine1Index);
    v.DescLine2Index = DescLineIndex(settings.DescLine2, DefaultDescLine2Index);
    v.StripBack = settings.StripBack;
    v.StripText = settings.StripText;
    return v;
}

void ApplyPreferences(Settings &settings, IniStore &ini, const PreferenceValues &v)
{
    settings.AutosaveMinutes = std::clamp(v.AutosaveMinutes, 0, MaxAutosaveMinutes);
    settings.WeatherUrl = v.WeatherUrl;
    settings.ScenePopups = v.ScenePopups;
    settings.ShowShootingDays = v.ShowShootingDays;
    settings.BoardFont = PreferencesFontName(v.BoardFont);
    // An index of -1 gives no value, so the setting is left alone.
    if (const std::optional<int> line = DescLineStored(v.DescLine1Index))
        settings.DescLine1 = *line;
    if (const std::optional<int> line = DescLineStored(v.DescLine2Index))
        settings.DescLine2 = *line;
    // Slot 0 is not a colour index; the settings keep theirs.
    std::copy(v.StripBack.begin() + 1, v.StripBack.end(), settings.StripBack.begin() + 1);
    std::copy(v.StripText.begin() + 1, v.StripText.end(), settings.StripText.begin() + 1);

    // The store is written from the settings, not from `v`, so every field above has to be set
    // first. The warn flags have no field in the settings and go to the store directly, inverted.
    WritePreferences(ini, settings);
    SetSilenced(ini, AutoRestSilencer, !v.WarnAutoRest);
    SetSilenced(ini, SceneChangeSilencer, !v.WarnSceneChange);
    SetSilenced(ini, CallSheetRestSilencer, !v.WarnCallSheetRest);
}

QString SettingsWriteError(const QString &path)
{
    return QStringLiteral("The preferences could not be written to the settings file ")
        + QDir::toNativeSeparators(path)
        + QStringLiteral(". They apply until the program closes.");
}

} // namespace kv
