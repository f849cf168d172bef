/*
 * Pins down how ini text becomes a kv::Settings and how a Settings becomes ini text again, with
 * exact keys, order and number formats. Most tests build an IniStore in memory, pass it to
 * ReadSettings or one of the writers, then compare fields or the bytes from toBytes. The disk is
 * used only where loading or saving is itself the subject, inside a temporary directory. The last
 * tests cover the silencer entries, which sit in the same store but are read and written by
 * functions of their own, outside Settings.
 */
#include "core/document/settings.h"

#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using kv::ColourValue;
using kv::IniStore;
using kv::Settings;

namespace {

// Colours as 00BBGGRR.
constexpr ColourValue White = 0xFFFFFF, Black = 0x000000, Red = 0x0000FF, Blue = 0xFF0000,
                      Yellow = 0x00FFFF, Navy = 0x800000, Gray = 0x808080;

// Red goes in the lowest byte, so Bgr(0x12, 0x34, 0x56) is 0x563412. Nothing masks the components:
// each must lie in 0 to 255, or it spills into its neighbour's byte.
constexpr ColourValue Bgr(int r, int g, int b) { return ColourValue(r) | ColourValue(g) << 8 | ColourValue(b) << 16; }

IniStore Parsed(const QByteArray &bytes)
{
    IniStore ini;
    ini.parse(bytes);
    return ini;
}

// Shared by the no-file and bad-value tests, so a changed default needs changing here once. It
// checks every field those tests rely on, which also shows that one bad key leaves the others
// alone.
void ExpectDefaults(const Settings &s)
{
    // Strips are numbered from 1 to match the keys CB1 to CB10 and CT1 to CT10; element 0 has no
    // key and is not checked.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(s.StripBack[i], White) << "CB" << i;
        EXPECT_EQ(s.StripText[i], Black) << "CT" << i;
    }
    EXPECT_EQ(s.AutosaveMinutes, 0);
    EXPECT_EQ(s.DescLine1, 12);
    EXPECT_EQ(s.DescLine2, 7);
    EXPECT_EQ(s.BoardFont, "Arial");
    EXPECT_TRUE(s.ScenePopups);
    EXPECT_TRUE(s.ShowShootingDays);
    EXPECT_EQ(s.WeatherUrl, kv::DefaultWeatherUrl());
    EXPECT_DOUBLE_EQ(s.PerfMargin, 5.4);
    EXPECT_DOUBLE_EQ(s.PerfWidth, 9.6);
}

} // namespace

TEST(Settings, WithNoSettingsFileEverythingHasItsDefault)
{
    QTemporaryDir dir;
    IniStore ini(dir.path() + "/Kelvandrossa/Kelvandrossa.ini");
    // The directory is new and empty, so neither the file nor its folder exists. A missing file
    // must still count as a successful load, giving an empty store.
    ASSERT_TRUE(ini.load());
    ExpectDefaults(kv::ReadSettings(ini));
    ExpectDefaults(Settings());
    EXPECT_TRUE(kv::DefaultWeatherUrl().startsWith("https://"));
}

TEST(Settings, FileLiesInTheConfigDirectory)
{
    const QString path = kv::SettingsFilePath();
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    EXPECT_TRUE(path.endsWith("/Kelvandrossa/Kelvandrossa.ini")) << path.toStdString();
    // Tests run in test mode: the file must not be the user's own.
    EXPECT_TRUE(path.contains("qttest")) << path.toStdString();
}

TEST(Settings, ReadsEveryKey)
{
    // The text mixes the accepted forms: colour names, $00BBGGRR hex, and a decimal comma as well
    // as a point. The URL holds both a comma and further equals signs, so a line may be split only
    // at its first "=" and the value kept whole.
    const IniStore ini = Parsed("[Files]\nAutosavetime=15\n"
                                "[Strips]\nCB1=clYellow\nCB10=$00C0DCC0\nCT1=clNavy\nCT9=clWhite\n"
                                "DescLine1=2\nDescLine2=19\nFont=Times New Roman\n"
                                "[General]\nScenePopups=0\nWeatherURL=https://x.org/w?a=1,b=2\n"
                                "ShowShootingDays=0\n"
                                "[Printing]\nPerfMargin=4,5\nPerfWidth=10.25\n");
    const Settings s = kv::ReadSettings(ini);
    EXPECT_EQ(s.AutosaveMinutes, 15);
    EXPECT_EQ(s.StripBack[1], Yellow);
    EXPECT_EQ(s.StripBack[10], Bgr(0xC0, 0xDC, 0xC0));
    // CB2 and CT2 are absent from a section that has other keys, so defaults apply per key and not
    // per section.
    EXPECT_EQ(s.StripBack[2], White);
    EXPECT_EQ(s.StripText[1], Navy);
    EXPECT_EQ(s.StripText[9], White);
    EXPECT_EQ(s.StripText[2], Black);
    EXPECT_EQ(s.DescLine1, 2);
    EXPECT_EQ(s.DescLine2, 19);
    EXPECT_EQ(s.BoardFont, "Times New Roman");
    EXPECT_FALSE(s.ScenePopups);
    EXPECT_EQ(s.WeatherUrl, "https://x.org/w?a=1,b=2");
    EXPECT_FALSE(s.ShowShootingDays);
    EXPECT_DOUBLE_EQ(s.PerfMargin, 4.5);
    EXPECT_DOUBLE_EQ(s.PerfWidth, 10.25);
}

TEST(Settings, SectionsAndKeysMatchWithoutCase)
{
    const Settings s = kv::ReadSettings(Parsed("[strips]\ncb3=clRed\nFONT=Courier\n[GENERAL]\nscenepopups=0\n"));
    EXPECT_EQ(s.StripBack[3], Red);
    EXPECT_EQ(s.BoardFont, "Courier");
    EXPECT_FALSE(s.ScenePopups);
}

TEST(Settings, SystemColourNamesAreReadThroughTheResolver)
{
    // Both ways of writing a system colour are covered: clBtnFace has index 15, and $FF000018
    // carries index 0x18, which is 24, in its low byte.
    const IniStore ini = Parsed("[Strips]\nCB2=clBtnFace\nCT5=$FF000018\nCB6=clRed\n");
    std::vector<int> asked;
    const kv::SystemColourResolver resolve = [&asked](int index) -> std::optional<ColourValue> {
        asked.push_back(index);
        return ColourValue(0x102030 + index);
    };
    const Settings s = kv::ReadSettings(ini, resolve);
    EXPECT_EQ(s.StripBack[2], 0x102030u + 15);
    EXPECT_EQ(s.StripText[5], 0x102030u + 24);
    EXPECT_EQ(s.StripBack[6], Red);
    // Comparing the whole list shows that the resolver is asked once per system colour,
    // backgrounds before texts, and not at all for the plain clRed.
    EXPECT_EQ(asked, (std::vector<int>{15, 24}));
    // Without a resolver they take their fixed colours.
    const Settings fixed = kv::ReadSettings(ini);
    EXPECT_EQ(fixed.StripBack[2], Bgr(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(fixed.StripText[5], Bgr(0xFF, 0xFF, 0xE1));
}

// An empty value counts as unconvertible, just like wrong text. Numbers are not cut short either:
// "2.5" minutes gives 0, not 2. Since both booleans default to true, even "off" leaves
// ShowShootingDays on.
TEST(Settings, UnconvertibleValuesGiveTheirDefaults)
{
    const struct {
        const char *section;
        const char *key;
        const char *text;
    } cases[] = {
        {"Files", "Autosavetime", "soon"},   {"Files", "Autosavetime", ""},
        {"Files", "Autosavetime", "2.5"},    {"Strips", "CB3", "clPink"},
        {"Strips", "CB3", ""},               {"Strips", "CT3", "$XYZ"},
        {"Strips", "DescLine1", "Location"}, {"Strips", "DescLine2", ""},
        {"General", "ScenePopups", "yes"},   {"General", "ShowShootingDays", "off"},
        {"Printing", "PerfMargin", "wide"},  {"Printing", "PerfWidth", ""},
        {"Printing", "PerfWidth", "9.6mm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "=" + c.text);
        IniStore ini;
        // Set directly instead of parsed, so each text reaches the reader without passing through
        // the ini parser. The fresh store per case keeps one bad value from hiding another.
        ini.setValue(c.section, c.key, QString::fromLatin1(c.text));
        ExpectDefaults(kv::ReadSettings(ini));
    }
}

TEST(Settings, NegativeAutosaveMeansNone)
{
    EXPECT_EQ(kv::ReadSettings(Parsed("[Files]\nAutosavetime=-5\n")).AutosaveMinutes, 0);
    // A space after the equals sign does not spoil the number.
    EXPECT_EQ(kv::ReadSettings(Parsed("[Files]\nAutosavetime= 30\n")).AutosaveMinutes, 30);
}

TEST(Settings, BooleansAreTrueForAnyNumberButZero)
{
    for (const char *text : {"1", "2", "-1"}) {
        const Settings s = kv::ReadSettings(
            Parsed(QByteArray("[General]\nScenePopups=") + text + "\nShowShootingDays=" + text + "\n"));
        EXPECT_TRUE(s.ScenePopups) << text;
        EXPECT_TRUE(s.ShowShootingDays) << text;
    }
}

// Comparing whole bytes fixes the order of sections and keys too. Colours that have a name are
// written by name, others as $00BBGGRR, and booleans as 0 or 1. No [Printing] section appears,
// because WritePreferences leaves the perf values to WritePerfSettings.
TEST(Settings, PreferencesAreWrittenAsTheDialogWritesThem)
{
    Settings s;
    s.AutosaveMinutes = 10;
    s.StripBack[1] = Yellow;
    s.StripBack[9] = Bgr(0x12, 0x34, 0x56);
    s.StripText[4] = White;
    s.BoardFont = "Liberation Sans";
    s.DescLine1 = 2;
    s.DescLine2 = 19;
    s.ScenePopups = false;
    s.WeatherUrl = "https://example.org/?q=a,b";
    s.ShowShootingDays = false;
    IniStore ini;
    kv::WritePreferences(ini, s);

    QByteArray expected = "[Files]\nAutosavetime=10\n[Strips]\nCB1=clYellow\n";
    // Starts at 2 because CB1 is already in the text above; 9 is the one strip whose colour has no
    // name.
    for (int i = 2; i <= 10; ++i)
        expected += "CB" + QByteArray::number(i) + (i == 9 ? "=$00563412\n" : "=clWhite\n");
    for (int i = 1; i <= 10; ++i)
        expected += "CT" + QByteArray::number(i) + (i == 4 ? "=clWhite\n" : "=clBlack\n");
    expected += "Font=Liberation Sans\nDescLine1=2\nDescLine2=19\n"
                "[General]\nScenePopups=0\nWeatherURL=https://example.org/?q=a,b\nShowShootingDays=0\n";
    EXPECT_EQ(ini.toBytes(), expected);
}

TEST(Settings, WrittenPreferencesReadBackTheSame)
{
    QTemporaryDir dir;
    Settings s;
    s.AutosaveMinutes = 120;
    for (int i = 1; i <= 10; ++i) {
        // Gives every strip its own colour with all components in range, from Bgr(20, 235, 3) for
        // strip 1 to Bgr(200, 55, 30) for strip 10. A mixed-up index or byte order would therefore
        // show.
        s.StripBack[i] = Bgr(i * 20, 255 - i * 20, i * 3);
        s.StripText[i] = i % 2 ? Red : Gray;
    }
    s.BoardFont = "Courier";
    s.DescLine1 = 11;
    s.DescLine2 = 12;
    s.ScenePopups = false;
    s.WeatherUrl = "https://weather.example/x=1";
    s.PerfMargin = 4.75;
    s.PerfWidth = 10.5;
    IniStore ini(dir.path() + "/cfg/Kelvandrossa.ini");
    // Both writers are needed for a full round trip, as each covers only its own part of Settings.
    kv::WritePreferences(ini, s);
    kv::WritePerfSettings(ini, s);
    // The cfg folder does not exist yet, so save has to create it.
    ASSERT_TRUE(ini.save());

    // A second store forces the values to come from the file and not from memory.
    IniStore again(ini.path());
    ASSERT_TRUE(again.load());
    const Settings r = kv::ReadSettings(again);
    EXPECT_EQ(r.AutosaveMinutes, s.AutosaveMinutes);
    EXPECT_EQ(r.StripBack, s.StripBack);
    EXPECT_EQ(r.StripText, s.StripText);
    EXPECT_EQ(r.BoardFont, s.BoardFont);
    EXPECT_EQ(r.DescLine1, s.DescLine1);
    EXPECT_EQ(r.DescLine2, s.DescLine2);
    EXPECT_EQ(r.ScenePopups, s.ScenePopups);
    EXPECT_EQ(r.WeatherUrl, s.WeatherUrl);
    EXPECT_EQ(r.ShowShootingDays, s.ShowShootingDays);
    EXPECT_DOUBLE_EQ(r.PerfMargin, s.PerfMargin);
    EXPECT_DOUBLE_EQ(r.PerfWidth, s.PerfWidth);
}

// An existing key is changed in place, while new keys go to the end of their section: CB2 lands
// after the unknown Extra. Comments, foreign keys and foreign sections stay as they were, and new
// sections must not split the old ones.
TEST(Settings, WritingKeepsWhatElseIsInTheFile)
{
    IniStore ini = Parsed("; mine\n[Strips]\nCB1=clRed\nExtra=a,b\n[Printing]\nPerfMargin=5\n"
                          "[PBDialog]\nAutoRestClick=1\nMsgDlgValue=1\n");
    Settings s = kv::ReadSettings(ini);
    EXPECT_EQ(s.StripBack[1], Red);
    s.StripBack[1] = Blue;
    kv::WritePreferences(ini, s);
    const QByteArray out = ini.toBytes();
    EXPECT_TRUE(out.startsWith("; mine\n[Strips]\nCB1=clBlue\nExtra=a,b\nCB2=clWhite\n")) << out.constData();
    EXPECT_TRUE(out.contains("[Printing]\nPerfMargin=5\n[PBDialog]\nAutoRestClick=1\nMsgDlgValue=1\n"))
        << out.constData();
}

TEST(Settings, PerfSettingsAreWrittenAsDecimals)
{
    Settings s;
    IniStore ini;
    kv::WritePerfSettings(ini, s);
    // The shortest decimal text is expected, always with a point: 5.4 without trailing digits, and
    // below a whole 3 without any point.
    EXPECT_EQ(ini.toBytes(), QByteArray("[Printing]\nPerfMargin=5.4\nPerfWidth=9.6\n"));
    s.PerfMargin = 3;
    s.PerfWidth = 9.625;
    // Writing to the same store again replaces the two values and adds no second pair.
    kv::WritePerfSettings(ini, s);
    EXPECT_EQ(ini.toBytes(), QByteArray("[Printing]\nPerfMargin=3\nPerfWidth=9.625\n"));
}

// Silencers share the key name MsgDlgValue but differ in section, so storing 7 for one leaves the
// others at 0. An absent entry reads as not silenced with answer 0.
TEST(Settings, EachSilencerHasItsOwnEntryAndAnswer)
{
    const kv::Silencer *all[] = {&kv::AutoRestSilencer, &kv::SceneChangeSilencer,
                                 &kv::CallSheetRestSilencer};
    IniStore ini;
    for (const kv::Silencer *s : all) {
        EXPECT_FALSE(kv::IsSilenced(ini, *s)) << s->Key.toStdString();
        EXPECT_EQ(kv::SilencedAnswer(ini, *s), 0);
    }
    kv::SetSilenced(ini, kv::SceneChangeSilencer, true, 7);
    EXPECT_TRUE(kv::IsSilenced(ini, kv::SceneChangeSilencer));
    EXPECT_EQ(kv::SilencedAnswer(ini, kv::SceneChangeSilencer), 7);
    EXPECT_FALSE(kv::IsSilenced(ini, kv::AutoRestSilencer));
    EXPECT_EQ(kv::SilencedAnswer(ini, kv::AutoRestSilencer), 0);
    EXPECT_EQ(ini.toBytes(), QByteArray("[StripDlg]\nSceneChange=1\nMsgDlgValue=7\n"));
}

TEST(Settings, SilencingWithoutAnAnswerKeepsTheRememberedOne)
{
    IniStore ini = Parsed("[PBDialog]\nAutoRestClick=1\nMsgDlgValue=1\n");
    // Leaving out the answer must not touch MsgDlgValue: an existing 1 stays, and in the empty
    // store below the key is not created.
    kv::SetSilenced(ini, kv::AutoRestSilencer, false);
    EXPECT_FALSE(kv::IsSilenced(ini, kv::AutoRestSilencer));
    EXPECT_EQ(ini.toBytes(), QByteArray("[PBDialog]\nAutoRestClick=0\nMsgDlgValue=1\n"));
    // What the preferences dialog writes for ticked warn boxes in an empty file.
    IniStore fresh;
    for (const kv::Silencer *s : {&kv::AutoRestSilencer, &kv::SceneChangeSilencer, &kv::CallSheetRestSilencer})
        kv::SetSilenced(fresh, *s, false);
    EXPECT_EQ(fresh.toBytes(), QByteArray("[PBDialog]\nAutoRestClick=0\n[StripDlg]\nSceneChange=0\n"
                                          "[CallSheetDlg]\nCallSheetRest=0\n"));
}

// Any nonzero number silences, but unconvertible text falls back to false here, whereas "yes" for
// ScenePopups falls back to true. An unreadable answer counts as 0.
TEST(Settings, SilencerValuesReadLikeOtherBooleans)
{
    EXPECT_TRUE(kv::IsSilenced(Parsed("[callsheetdlg]\ncallsheetrest=2\n"), kv::CallSheetRestSilencer));
    EXPECT_FALSE(kv::IsSilenced(Parsed("[CallSheetDlg]\nCallSheetRest=yes\n"), kv::CallSheetRestSilencer));
    EXPECT_EQ(kv::SilencedAnswer(Parsed("[CallSheetDlg]\nMsgDlgValue=x\n"), kv::CallSheetRestSilencer), 0);
}
