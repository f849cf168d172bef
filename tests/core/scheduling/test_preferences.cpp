// The preferences: what the dialog shows from memory and the settings file, and what OK
// writes back to both.

#include "core/scheduling/preferences.h"

#include "core/document/inistore.h"
#include "core/document/settings.h"

#include <gtest/gtest.h>

using kv::IniStore;
using kv::PreferenceValues;
using kv::Settings;

namespace {

// Turns literal file text into a store, so a test can show the settings a dialog would find
// without touching the disk.
IniStore Parsed(const QByteArray &bytes)
{
    IniStore ini;
    ini.parse(bytes);
    return ini;
}

TEST(DescLines, EntriesAndStoredValuesMatchBothWays)
{
    // The position in this table is the entry's index in the list, while the number beside it goes
    // into the settings. The two are unrelated: "Scene number(s)" is index 3 but is stored as 2,
    // so swapping them would select another field.
    struct Case {
        const char *text;
        int stored;
    } cases[] = {{"Location", 12}, {"Synopsis", 7}, {"Sequence", 11}, {"Scene number(s)", 2}, {"Notes", 19}};
    // Stops the test here if the counts differ, because the loop below indexes the entries by the
    // table's positions.
    ASSERT_EQ(kv::DescLineEntries().size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(kv::DescLineEntries()[i].Text, QLatin1String(cases[i].text)) << i;
        EXPECT_EQ(kv::DescLineStored(i), cases[i].stored) << i;
        EXPECT_EQ(kv::DescLineIndex(cases[i].stored, 4), i) << cases[i].text;
    }
    // A field position that is no entry shows the fallback; no entry stores nothing.
    for (int stored : {0, 1, 3, 6, 13, 20, -12})
        EXPECT_EQ(kv::DescLineIndex(stored, 3), 3) << stored;
    // Index -1 means nothing is chosen and 5 is the first index past the five entries. The result
    // tests false instead of giving a number, so a caller can leave the old value alone.
    for (int index : {-1, 5, 100})
        EXPECT_FALSE(kv::DescLineStored(index)) << index;
}

// Each warn box is ticked unless its message is silenced: a missing key or one that is not a
// number counts as not silenced.
TEST(PreferencesInit, WarnBoxesAreTheOppositeOfTheSilencingValues)
{
    // The flags are the expected ticks, the reverse of the file's numbers. The non-zero values 1,
    // 2 and -1 all silence a message, while 0, "yes" and an empty value do not. The last row also
    // shows that section and key names match in any letter case.
    struct Case {
        const char *file;
        bool sceneChange, autoRest, callSheetRest;
    } cases[] = {
        {"", true, true, true},
        {"[Files]\nAutosavetime=5\n", true, true, true},
        {"[PBDialog]\nAutoRestClick=1\nMsgDlgValue=1\n", true, false, true},
        {"[StripDlg]\nSceneChange=1\n[CallSheetDlg]\nCallSheetRest=-1\n", false, true, false},
        {"[PBDialog]\nAutoRestClick=0\n[StripDlg]\nSceneChange=yes\n[CallSheetDlg]\nCallSheetRest=\n", true, true, true},
        {"[pbdialog]\nautorestclick=2\n", true, false, true},
    };
    for (const Case &c : cases) {
        const PreferenceValues v = kv::PreferencesInit(Settings(), Parsed(c.file));
        EXPECT_EQ(v.WarnSceneChange, c.sceneChange) << c.file;
        EXPECT_EQ(v.WarnAutoRest, c.autoRest) << c.file;
        EXPECT_EQ(v.WarnCallSheetRest, c.callSheetRest) << c.file;
    }
}

TEST(PreferencesInit, ShowsTheValuesInMemory)
{
    Settings s;
    s.AutosaveMinutes = 15;
    s.WeatherUrl = "https://example.org/forecast";
    s.ScenePopups = false;
    s.ShowShootingDays = false;
    s.BoardFont = "Liberation Serif";
    // Memory holds stored numbers while the dialog holds indexes: 19 is "Notes" at index 4, and 2
    // is "Scene number(s)" at index 3.
    s.DescLine1 = 19;
    s.DescLine2 = 2;
    s.StripBack[3] = 0x123456;
    s.StripText[10] = 0xABCDEF;
    const PreferenceValues v = kv::PreferencesInit(s, IniStore());
    EXPECT_EQ(v.AutosaveMinutes, 15);
    EXPECT_EQ(v.WeatherUrl, "https://example.org/forecast");
    EXPECT_FALSE(v.ScenePopups);
    EXPECT_FALSE(v.ShowShootingDays);
    EXPECT_EQ(v.BoardFont, "Liberation Serif");
    EXPECT_EQ(v.DescLine1Index, 4);
    EXPECT_EQ(v.DescLine2Index, 3);
    // Compares the whole colour tables, so a slot other than the one changed above must match too.
    EXPECT_EQ(v.StripBack, s.StripBack);
    EXPECT_EQ(v.StripText, s.StripText);
}

TEST(PreferencesInit, OddValuesShowTheirDefaults)
{
    Settings s;
    s.DescLine1 = 5;      // no entry: Location
    s.DescLine2 = 99;     // no entry: Synopsis
    s.BoardFont = "  ";   // no name: Arial
    // Above the upper limit of 120 minutes, so the dialog shows 120 although memory still says
    // 150.
    s.AutosaveMinutes = 150;
    PreferenceValues v = kv::PreferencesInit(s, IniStore());
    // The two lines have different fallbacks: index 0 for the first and index 1 for the second.
    EXPECT_EQ(v.DescLine1Index, 0);
    EXPECT_EQ(v.DescLine2Index, 1);
    EXPECT_EQ(v.BoardFont, "Arial");
    EXPECT_EQ(v.AutosaveMinutes, 120);
    // An empty name must be treated like the one made of spaces above.
    s.BoardFont.clear();
    EXPECT_EQ(kv::PreferencesInit(s, IniStore()).BoardFont, "Arial");
}

// Starts from the defaults and changes only some values, so the expected file shows both kinds:
// strip 1 is yellow while strip 2 keeps its default white.
PreferenceValues Sample()
{
    PreferenceValues v = kv::PreferencesInit(Settings(), IniStore());
    v.AutosaveMinutes = 10;
    v.WeatherUrl = "https://example.org/w?q=a,b";
    v.ScenePopups = false;
    v.ShowShootingDays = true;
    v.BoardFont = "Liberation Mono";
    v.DescLine1Index = 3;  // Scene number(s)
    v.DescLine2Index = 2;  // Sequence
    v.WarnAutoRest = false;
    // Red sits in the lowest byte, so 0x00FFFF is full green plus full red.
    v.StripBack[1] = 0x00FFFF;  // yellow
    v.StripBack[9] = 0x563412;
    v.StripText[4] = 0xFFFFFF;
    return v;
}

// The keys of the preferences in their order, as an empty settings file receives them.
TEST(ApplyPreferences, WritesEveryKeyOfThePreferences)
{
    Settings s;
    IniStore ini;
    kv::ApplyPreferences(s, ini, Sample());
    // Compared byte for byte, so the order of sections and keys counts. Colours with a name are
    // written by name, the others as $ and eight hex digits: 0x563412 becomes $00563412. The warn
    // boxes are inverted: only the unticked auto rest box gives 1. Index 3 is written as 2 and
    // index 2 as 11.
    const QByteArray expected =
        "[Files]\nAutosavetime=10\n"
        "[Strips]\n"
        "CB1=clYellow\nCB2=clWhite\nCB3=clWhite\nCB4=clWhite\nCB5=clWhite\nCB6=clWhite\n"
        "CB7=clWhite\nCB8=clWhite\nCB9=$00563412\nCB10=clWhite\n"
        "CT1=clBlack\nCT2=clBlack\nCT3=clBlack\nCT4=clWhite\nCT5=clBlack\nCT6=clBlack\n"
        "CT7=clBlack\nCT8=clBlack\nCT9=clBlack\nCT10=clBlack\n"
        "Font=Liberation Mono\nDescLine1=2\nDescLine2=11\n"
        "[General]\nScenePopups=0\nWeatherURL=https://example.org/w?q=a,b\nShowShootingDays=1\n"
        "[PBDialog]\nAutoRestClick=1\n"
        "[StripDlg]\nSceneChange=0\n"
        "[CallSheetDlg]\nCallSheetRest=0\n";
    EXPECT_EQ(ini.toBytes(), expected);

    // Memory holds what the file says.
    const Settings reread = kv::ReadSettings(ini);
    // Reading the bytes back must turn names such as clYellow into the same numbers that memory
    // holds.
    EXPECT_EQ(reread.AutosaveMinutes, s.AutosaveMinutes);
    EXPECT_EQ(reread.StripBack, s.StripBack);
    EXPECT_EQ(reread.StripText, s.StripText);
    EXPECT_EQ(reread.BoardFont, s.BoardFont);
    EXPECT_EQ(reread.DescLine1, 2);
    EXPECT_EQ(reread.DescLine2, 11);
    EXPECT_EQ(reread.ScenePopups, s.ScenePopups);
    EXPECT_EQ(reread.WeatherUrl, s.WeatherUrl);
    EXPECT_EQ(reread.ShowShootingDays, s.ShowShootingDays);
    // Ties memory to the numbers from the sample, because comparing the two copies alone would
    // also succeed if both held the same wrong colour.
    EXPECT_EQ(s.StripBack[9], 0x563412u);
    EXPECT_EQ(s.StripText[4], 0xFFFFFFu);
}

// Everything else in the file stays: other sections, unknown keys, the perforated paper and the
// answers remembered for silenced messages.
TEST(ApplyPreferences, KeepsWhatItDoesNotOwn)
{
    // Both silenced sections also hold a remembered answer, and Strips mixes a key the preferences
    // write with one they do not.
    IniStore ini = Parsed("; written by hand\n[Printing]\nPerfMargin=6.1\n[PBDialog]\nAutoRestClick=1\nMsgDlgValue=1\n"
                          "[Strips]\nFont=Old\nMine=keep\n[StripDlg]\nSceneChange=1\nMsgDlgValue=6\n");
    Settings s = kv::ReadSettings(ini);
    // Built from this same file, so whatever the test leaves alone is written back as it was read.
    PreferenceValues v = kv::PreferencesInit(s, ini);
    EXPECT_FALSE(v.WarnAutoRest);
    EXPECT_FALSE(v.WarnSceneChange);
    v.WarnAutoRest = true;  // shown again
    kv::ApplyPreferences(s, ini, v);
    EXPECT_EQ(ini.value("Printing", "PerfMargin"), "6.1");
    EXPECT_EQ(ini.value("Strips", "Mine"), "keep");
    EXPECT_EQ(ini.value("Strips", "Font"), "Old");
    // Showing a message again sets its key to 0 instead of removing it, and the answer beside it
    // stays.
    EXPECT_EQ(ini.value("PBDialog", "AutoRestClick"), "0");
    EXPECT_EQ(ini.value("PBDialog", "MsgDlgValue"), "1");
    EXPECT_EQ(ini.value("StripDlg", "SceneChange"), "1");
    EXPECT_EQ(ini.value("StripDlg", "MsgDlgValue"), "6");
    // The file had no such section, so applying the preferences has to create it.
    EXPECT_EQ(ini.value("CallSheetDlg", "CallSheetRest"), "0");
    // The leading comment and the first section must stay in front, byte for byte, with new
    // sections added after them.
    EXPECT_TRUE(ini.toBytes().startsWith("; written by hand\n[Printing]\nPerfMargin=6.1\n"));
}

TEST(ApplyPreferences, BringsOddValuesIntoRange)
{
    // Minutes are held between 0 and 120: 150 becomes 120 and -3 becomes 0, while the limits
    // themselves pass unchanged.
    struct Case {
        int minutes, stored;
    } cases[] = {{150, 120}, {120, 120}, {0, 0}, {-3, 0}, {1, 1}};
    for (const Case &c : cases) {
        Settings s;
        IniStore ini;
        PreferenceValues v = kv::PreferencesInit(s, ini);
        v.AutosaveMinutes = c.minutes;
        kv::ApplyPreferences(s, ini, v);
        EXPECT_EQ(s.AutosaveMinutes, c.stored) << c.minutes;
        EXPECT_EQ(ini.value("Files", "Autosavetime"), QString::number(c.stored)) << c.minutes;
    }

    // No entry chosen keeps the lines as they were; a blank font name is Arial.
    Settings s;
    s.DescLine1 = 19;
    // 5 is no entry, so the dialog would show index 1 for it, and applying that index would store
    // 7. Setting the index to -1 below is what lets the 5 survive.
    s.DescLine2 = 5;
    IniStore ini;
    PreferenceValues v = kv::PreferencesInit(s, ini);
    v.DescLine1Index = -1;
    v.DescLine2Index = -1;
    v.BoardFont = "";
    kv::ApplyPreferences(s, ini, v);
    EXPECT_EQ(s.DescLine1, 19);
    EXPECT_EQ(s.DescLine2, 5);
    // A line that was kept is still written to the file, with its old number.
    EXPECT_EQ(ini.value("Strips", "DescLine2"), "5");
    EXPECT_EQ(s.BoardFont, "Arial");
}

TEST(ApplyPreferences, ThreeShownMessagesAreWrittenAsZero)
{
    Settings s;
    IniStore ini;
    // Applying untouched defaults to an empty store must write an explicit 0 for each message, not
    // leave the keys out.
    kv::ApplyPreferences(s, ini, kv::PreferencesInit(s, ini));
    EXPECT_EQ(ini.value("PBDialog", "AutoRestClick"), "0");
    EXPECT_EQ(ini.value("StripDlg", "SceneChange"), "0");
    EXPECT_EQ(ini.value("CallSheetDlg", "CallSheetRest"), "0");
    PreferenceValues none = kv::PreferencesInit(s, ini);
    none.WarnAutoRest = none.WarnSceneChange = none.WarnCallSheetRest = false;
    // Uses the same store again, so the zeros just written have to be replaced.
    kv::ApplyPreferences(s, ini, none);
    EXPECT_TRUE(kv::IsSilenced(ini, kv::AutoRestSilencer));
    EXPECT_TRUE(kv::IsSilenced(ini, kv::SceneChangeSilencer));
    EXPECT_TRUE(kv::IsSilenced(ini, kv::CallSheetRestSilencer));
}

} // namespace
