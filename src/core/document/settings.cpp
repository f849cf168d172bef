/*
 * Moves the user's preferences between an IniStore and a plain Settings value, and keeps the state
 * of silenced messages in the same store. Reading starts from a default-built Settings and offers
 * each field's present value as the fallback, so the defaults stay in the struct and its
 * constructor. Writing is split in two: one function stores the perforation values, the other the
 * rest. Readers and writers spell the entry names separately, so a renamed entry must change on
 * both sides or the saved value is no longer found.
 */
#include "core/document/settings.h"

#include "core/document/colournames.h"
#include "core/document/textutil.h"

#include <QStandardPaths>

#include <algorithm>

namespace kv {

namespace {

const QString FilesSection = QStringLiteral("Files");
const QString StripsSection = QStringLiteral("Strips");
const QString GeneralSection = QStringLiteral("General");
const QString PrintingSection = QStringLiteral("Printing");
// One entry name serves all silencers; the section keeps their answers apart, so two silencers
// sharing a section would overwrite each other's answer.
const QString AnswerKey = QStringLiteral("MsgDlgValue");

QString ColourKey(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(index);
}

// The fallback is used twice: for a missing entry here, and inside StringToColor for text that is
// no colour.
ColourValue ReadColour(const IniStore &ini, const QString &key, ColourValue fallback,
                       const SystemColourResolver &resolve)
{
    const std::optional<QString> text = ini.value(StripsSection, key);
    return text ? StringToColor(*text, fallback, resolve) : fallback;
}

// ParseNumber takes both separators, so "5,4" saved under one locale still reads as 5.4 under
// another.
double ReadDecimal(const IniStore &ini, const QString &key, double fallback)
{
    const std::optional<QString> text = ini.value(PrintingSection, key);
    return text ? ParseNumber(*text).value_or(fallback) : fallback;
}

} // namespace

Settings::Settings() : WeatherUrl(DefaultWeatherUrl())
{
    // The arrays have no initialisers of their own, so these fills also give the unused slot 0 a
    // defined value.
    StripBack.fill(0xFFFFFF);  // white
    StripText.fill(0x000000);  // black
}

QString DefaultWeatherUrl()
{
    return QStringLiteral("https://www.weather.gov/");
}

// Only builds the path; neither the folder nor the file is created here.
QString SettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kelvandrossa/Kelvandrossa.ini");
}

Settings ReadSettings(const IniStore &ini, const SystemColourResolver &resolve)
{
    Settings s;
    // A negative interval cannot be a timer; it means no autosave.
    s.AutosaveMinutes = std::max(0, ini.intValue(FilesSection, QStringLiteral("Autosavetime"), 0));
    // Slots match the entry numbers, "CB1" to "CB10"; slot 0 has no entry.
    for (int i = 1; i <= 10; ++i) {
        s.StripBack[i] = ReadColour(ini, ColourKey("CB", i), s.StripBack[i], resolve);
        s.StripText[i] = ReadColour(ini, ColourKey("CT", i), s.StripText[i], resolve);
    }
    s.DescLine1 = ini.intValue(StripsSection, QStringLiteral("DescLine1"), s.DescLine1);
    s.DescLine2 = ini.intValue(StripsSection, QStringLiteral("DescLine2"), s.DescLine2);
    s.BoardFont = ini.value(StripsSection, QStringLiteral("Font"), s.BoardFont);
    s.ScenePopups = ini.boolValue(GeneralSection, QStringLiteral("ScenePopups"), s.ScenePopups);
    s.WeatherUrl = ini.value(GeneralSection, QStringLiteral("WeatherURL"), s.WeatherUrl);
    s.ShowShootingDays = ini.boolValue(GeneralSection, QStringLiteral("ShowShootingDays"), s.ShowShootingDays);
    s.PerfMargin = ReadDecimal(ini, QStringLiteral("PerfMargin"), s.PerfMargin);
    s.PerfWidth = ReadDecimal(ini, QStringLiteral("PerfWidth"), s.PerfWidth);
    return s;
}

void WritePreferences(IniStore &ini, const Settings &settings)
{
    ini.setInt(FilesSection, QStringLiteral("Autosavetime"), settings.AutosaveMinutes);
    for (int i = 1; i <= 10; ++i)
        ini.setValue(StripsSection, ColourKey("CB", i), ColorToString(settings.StripBack[i]));
    for (int i = 1; i <= 10; ++i)
        ini.setValue(StripsSection, ColourKey("CT", i), ColorToString(settings.StripText[i]));
    ini.setValue(StripsSection, QStringLiteral("Font"), settings.BoardFont);
    ini.setInt(StripsSection, QStringLiteral("DescLine1"), settings.DescLine1);
    ini.setInt(StripsSection, QStringLiteral("DescLine2"), settings.DescLine2);
    ini.setBool(GeneralSection, QStringLiteral("ScenePopups"), settings.ScenePopups);
    ini.setValue(GeneralSection, QStringLiteral("WeatherURL"), settings.WeatherUrl);
    ini.setBool(GeneralSection, QStringLiteral("ShowShootingDays"), settings.ShowShootingDays);
}

// FormatGeneral writes the locale's separator, so the stored text may be "9.6" or "9,6";
// ReadDecimal copes with either.
void WritePerfSettings(IniStore &ini, const Settings &settings)
{
    ini.setValue(PrintingSection, QStringLiteral("PerfMargin"), FormatGeneral(settings.PerfMargin));
    ini.setValue(PrintingSection, QStringLiteral("PerfWidth"), FormatGeneral(settings.PerfWidth));
}

bool IsSilenced(const IniStore &ini, const Silencer &s)
{
    return ini.boolValue(s.Section, s.Key, false);
}

// A result of 0 can mean a stored 0 or no entry at all.
int SilencedAnswer(const IniStore &ini, const Silencer &s)
{
    return ini.intValue(s.Section, AnswerKey, 0);
}

void SetSilenced(IniStore &ini, const Silencer &s, bool silenced, std::optional<int> answer)
{
    ini.setBool(s.Section, s.Key, silenced);
    if (answer)
        ini.setInt(s.Section, AnswerKey, *answer);
}

} // namespace kv
