#pragma once

#include "core/document/colournames.h"
#include "core/document/inistore.h"

#include <QString>

#include <array>
#include <optional>

namespace kv {

// The user's preferences kept in Kelvandrossa.ini.
struct Settings {
    int AutosaveMinutes = 0;
    std::array<ColourValue, 11> StripBack;  // 1-based: colour slots 1 to 10
    std::array<ColourValue, 11> StripText;
    int DescLine1 = 12;
    int DescLine2 = 7;
    QString BoardFont = QStringLiteral("Arial");
    bool ScenePopups = true;
    QString WeatherUrl;
    bool ShowShootingDays = true;
    double PerfMargin = 5.4;
    double PerfWidth = 9.6;

    Settings();
};

QString DefaultWeatherUrl();

// The settings file: $XDG_CONFIG_HOME/Kelvandrossa/Kelvandrossa.ini.
QString SettingsFilePath();

// Reads every value; a missing or unconvertible entry gives its default. System colour names
// in the strip colours go through `resolve`.
Settings ReadSettings(const IniStore &ini, const SystemColourResolver &resolve = {});
// Writes the values that the preferences dialog owns.
void WritePreferences(IniStore &ini, const Settings &settings);
// Writes the perforated-paper values.
void WritePerfSettings(IniStore &ini, const Settings &settings);

// The three silenceable messages: section names "PBDialog", "StripDlg", "CallSheetDlg"
// with their keys "AutoRestClick", "SceneChange", "CallSheetRest".
struct Silencer {
    QString Section;
    QString Key;
};
inline const Silencer AutoRestSilencer{QStringLiteral("PBDialog"), QStringLiteral("AutoRestClick")};
inline const Silencer SceneChangeSilencer{QStringLiteral("StripDlg"), QStringLiteral("SceneChange")};
inline const Silencer CallSheetRestSilencer{QStringLiteral("CallSheetDlg"), QStringLiteral("CallSheetRest")};

// Missing entries count as not silenced, and as answer 0.
bool IsSilenced(const IniStore &ini, const Silencer &s);
int SilencedAnswer(const IniStore &ini, const Silencer &s);
// Writes the silencing value, and "MsgDlgValue" only when an answer is given, so switching a
// message back on (or off from the preferences) keeps the answer it had.
void SetSilenced(IniStore &ini, const Silencer &s, bool silenced, std::optional<int> answer = std::nullopt);

} // namespace kv
