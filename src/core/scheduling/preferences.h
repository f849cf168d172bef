#pragma once

#include "core/document/colournames.h"

#include <QString>

#include <array>
#include <optional>

namespace kv {

class IniStore;
struct Settings;

// Longest autosave interval the preferences offer, in minutes.
constexpr int MaxAutosaveMinutes = 120;

// One entry of the description line lists: its text and the strip field position (counted
// from 1) stored for it.
struct DescLineEntry {
    QString Text;
    int Stored;
};
// The entries in list order: Location, Synopsis, Sequence, Scene number(s), Notes.
const std::array<DescLineEntry, 5> &DescLineEntries();
// The list index showing a stored value; `fallback` for a value that is no entry.
int DescLineIndex(int stored, int fallback);
// The stored value of a list index; nothing when no entry is chosen (-1) or out of range.
std::optional<int> DescLineStored(int index);

// The list indexes a value outside the table shows: Location for the first line, Synopsis
// for the second.
constexpr int DefaultDescLine1Index = 0;
constexpr int DefaultDescLine2Index = 1;

// The board font name the preferences show: "Arial" when the stored name is blank.
QString PreferencesFontName(const QString &boardFont);

// Everything the preferences dialog shows and edits. The warn flags are true when the message
// is shown, the opposite of the silencing value stored for it.
struct PreferenceValues {
    int AutosaveMinutes = 0;
    QString WeatherUrl;
    bool ScenePopups = true;
    bool ShowShootingDays = true;
    bool WarnSceneChange = true;    // "StripDlg" / "SceneChange"
    bool WarnAutoRest = true;       // "PBDialog" / "AutoRestClick"
    bool WarnCallSheetRest = true;  // "CallSheetDlg" / "CallSheetRest"
    std::array<ColourValue, 11> StripBack{};  // 1-based: colour indexes 1 to 10
    std::array<ColourValue, 11> StripText{};
    int DescLine1Index = DefaultDescLine1Index;  // -1: no entry chosen
    int DescLine2Index = DefaultDescLine2Index;
    QString BoardFont;
};

// The values on show: the preferences in memory and the silencing switches of the settings file.
PreferenceValues PreferencesInit(const Settings &settings, const IniStore &ini);

// OK: the values go into memory and into the store, which the caller then saves. An interval
// outside 0 to MaxAutosaveMinutes is brought inside; a description line with no entry chosen
// keeps its value; the answers remembered for silenced messages are kept.
void ApplyPreferences(Settings &settings, IniStore &ini, const PreferenceValues &values);

// The error shown when the settings file cannot be written.
QString SettingsWriteError(const QString &path);

} // namespace kv
