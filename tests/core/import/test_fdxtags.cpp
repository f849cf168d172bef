// Final Draft breakdown tags: each tagged definition becomes one element of its category,
// assigned to the scenes its tags occur in; a cast tag is the character's own element.

#include "core/document/schedule.h"
#include "core/import/fdx.h"
#include "core/import/scriptformat.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QString Tagged = QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/tagged.fdx");

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A script of the given paragraphs and TagData.
QByteArray Fdx(const QByteArray &content, const QByteArray &tagData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n<Content>\n"
           + content + "\n</Content>\n<TagData>\n" + tagData + "\n</TagData>\n</FinalDraft>\n";
}

QByteArray Heading(const QByteArray &text)
{
    return "<Paragraph Type=\"Scene Heading\"><Text>" + text + "</Text></Paragraph>\n";
}

Schedule &Imported(Schedule &s, const QByteArray &xml, ScriptImportResult *result = nullptr)
{
    const FdxResult fdx = ParseFdx(xml);
    EXPECT_TRUE(fdx.Ok) << fdx.Error.toStdString() << " at line " << fdx.ErrorLine;
    const ScriptImportResult r = ImportScreenplay(s, fdx.Script, PlainTextImportOptions{});
    if (result)
        *result = r;
    return s;
}

struct ElementRow {
    const char *description, *category, *id, *show;
};

void ExpectElements(const Schedule &s, const std::vector<ElementRow> &expected)
{
    ASSERT_EQ(s.ElementCount, int(expected.size()));
    for (int e = 1; e <= s.ElementCount; ++e) {
        SCOPED_TRACE(e);
        const ElementRow &row = expected[e - 1];
        EXPECT_EQ(s.element(e, ElementField::Description), row.description);
        EXPECT_EQ(s.element(e, ElementField::Category), row.category);
        EXPECT_EQ(s.element(e, ElementField::ElementID), row.id);
        EXPECT_EQ(s.element(e, ElementField::ShowOnBoard), row.show);
    }
}

TEST(FdxTags, FixtureGivesOneElementPerTaggedDefinitionInItsScenes)
{
    Schedule s;
    ScriptImportResult r;
    Imported(s, ReadAll(Tagged), &r);
    EXPECT_EQ(r.Outcome, ImportOutcome::Done);
    EXPECT_TRUE(r.Message.isEmpty());
    ASSERT_EQ(s.StripCount, 3);
    // In the order first met. The cast tag on "Ada" is the element of the cue ADA (V.O.), with
    // the cast number the import gives; other tags get their category's abbreviation as ID and
    // no board row. The Comments and Location tags, the category of the user's own, the tag
    // naming no definition, the number with no tag and the definition of no category make none.
    ExpectElements(s, {
                          {"Brass lamp", "5", "Prp", ""},
                          {"Ada", "1", "2", "1"},
                          {"Fishing boat", "4", "Veh", ""},
                          {"Grey wig", "9", "MUp", ""},  // one text tagged in two categories
                          {"Old sailor", "2", "Ext", ""},
                          {"Ben", "1", "6", "1"},
                          {"Fishing nets", "6", "Art", ""},
                      });
    // The lamp: tag 2 in scenes 1 and 3, tag 3 in scene 2. Ada speaks in scene 1 and is tagged
    // in scene 2.
    EXPECT_EQ(s.strip(1, StripField::Elements), "1,2");
    EXPECT_EQ(s.strip(2, StripField::Elements), "2,3,4,5,6,1");
    EXPECT_EQ(s.strip(3, StripField::Elements), "1,7");
}

TEST(FdxTags, ReaderKeepsTheTagsThatNameAnElement)
{
    const FdxResult fdx = ParseFdx(ReadAll(Tagged));
    ASSERT_TRUE(fdx.Ok) << fdx.Error.toStdString();
    QStringList tags;
    for (const ScriptTag &t : fdx.Script.Tags)
        tags << QString::number(t.Category) + ":" + t.Label;
    EXPECT_EQ(tags, (QStringList{"5:Brass lamp", "1:Ada", "4:Fishing boat", "9:Grey wig", "2:Old sailor",
                                 "6:Fishing nets"}));
    // Each paragraph names each of its tags once, a heading tagged only as a location none.
    const QList<ScriptParagraph> &p = fdx.Script.Paragraphs;
    ASSERT_EQ(p.size(), 11);
    EXPECT_TRUE(p[0].Tags.isEmpty());
    EXPECT_EQ(p[1].Tags, (QList<int>{0}));
    EXPECT_EQ(p[5].Tags, (QList<int>{1, 2}));
    EXPECT_EQ(p[6].Tags, (QList<int>{3, 4}));
    EXPECT_EQ(p[8].Tags, (QList<int>{0}));
    EXPECT_EQ(p[10].Tags, (QList<int>{0, 5}));
    // Scripts without tags are read as before: no tags anywhere.
    const FdxResult plain = ParseFdx(ReadAll(QStringLiteral(KV_SOURCE_DIR "/tests/core/import/scripts/numbered.fdx")));
    ASSERT_TRUE(plain.Ok);
    EXPECT_TRUE(plain.Script.Tags.isEmpty());
    for (const ScriptParagraph &para : plain.Script.Paragraphs)
        EXPECT_TRUE(para.Tags.isEmpty());
}

TEST(FdxTags, CategoryNamesMapToTheSchedulesCategories)
{
    const struct {
        const char *name;
        int category;  // 0: no element
    } cases[] = {
        {"Cast Members", 1},      {"cast members", 1},       {"Background Actors", 2}, {"Stunts", 3},
        {"Vehicles", 4},          {"PROPS", 5},              {"Art Department", 6},    {"Set Dressing", 6},
        {"Greenery", 6},          {"Animals", 7},            {"Animal Wrangler", 7},   {"Wardrobe", 8},
        {"Makeup/Hair", 9},       {"Makeup / Hair", 9},      {"Special Effects", 10},  {"Visual Effects", 10},
        {"Mechanical Effects", 10}, {"Sound", 11},           {"Music", 11},            {"Camera", 12},
        {"Special Equipment", 14}, {"Security", 15},         {"Additional Labor", 15}, {"Miscellaneous", 15},
        {"Synopsis", 0},          {"Notes", 0},              {"Comments", 0},          {"Script Day", 0},
        {"Unit", 0},              {"Sequence", 0},           {"Location", 0},          {"Weapons", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray xml =
            Fdx(Heading("INT. SHED - DAY") + "<Paragraph Type=\"Action\"><Text TagNumber=\"4\">SPADE</Text></Paragraph>",
                "<TagCategories><TagCategory Id=\"c\" Name=\"" + QByteArray(c.name) + "\" Number=\"3\"/></TagCategories>"
                "<TagDefinitions><TagDefinition CatId=\"c\" Id=\"d\" Label=\"SPADE\" Number=\"1\"/></TagDefinitions>"
                "<Tags><Tag Number=\"4\"><DefId>d</DefId></Tag></Tags>");
        Schedule s;
        Imported(s, xml);
        if (c.category == 0) {
            EXPECT_EQ(s.ElementCount, 0);
            EXPECT_EQ(s.strip(1, StripField::Elements), "");
            continue;
        }
        ASSERT_EQ(s.ElementCount, 1);
        EXPECT_EQ(s.element(1, ElementField::Category), QString::number(c.category));
        // Cast is named as the import names characters; the rest keep the label as written.
        EXPECT_EQ(s.element(1, ElementField::Description), c.category == 1 ? "Spade" : "SPADE");
        EXPECT_EQ(s.element(1, ElementField::ElementID), c.category == 1 ? "1" : CategoryAbbrevs[c.category]);
        EXPECT_EQ(s.strip(1, StripField::Elements), "1");
    }
}

TEST(FdxTags, ATagBelongsToTheSceneOfItsParagraph)
{
    const QByteArray tagData =
        "<TagCategories><TagCategory Id=\"p\" Name=\"Props\"/><TagCategory Id=\"v\" Name=\"Vehicles\"/>"
        "</TagCategories><TagDefinitions>"
        "<TagDefinition CatId=\"p\" Id=\"map\" Label=\"Map\"/><TagDefinition CatId=\"v\" Id=\"van\" Label=\"Van\"/>"
        "<TagDefinition CatId=\"p\" Id=\"key\" Label=\" Old\nkey \"/><TagDefinition CatId=\"p\" Id=\"map2\" Label=\"MAP\"/>"
        "<TagDefinition CatId=\"p\" Id=\"blank\" Label=\"  \"/>"
        "</TagDefinitions><Tags><Tag Number=\"1\"><DefId>map</DefId></Tag><Tag Number=\"2\"><DefId>van</DefId></Tag>"
        "<Tag Number=\"3\"><DefId>key</DefId></Tag><Tag Number=\"4\"><DefId>map2</DefId></Tag>"
        "<Tag Number=\"5\"><DefId>blank</DefId></Tag></Tags>";
    const QByteArray content =
        // Before the first heading: the element is made, in no scene (as a cue there is).
        "<Paragraph Type=\"Action\"><Text TagNumber=\"1\">A map</Text></Paragraph>\n"
        // A heading's own tag and its summary's are its scene's.
        "<Paragraph Type=\"Scene Heading\"><SceneProperties><Summary><Paragraph Type=\"Action\">"
        "<Text TagNumber=\"3\">The key</Text></Paragraph></Summary></SceneProperties>"
        "<Text>EXT. ROAD - DAY </Text><Text TagNumber=\"2\">VAN</Text></Paragraph>\n"
        // A tag on blank text goes with the paragraph before; a label of blanks makes nothing;
        // a second definition of the same category and label is the same element.
        + Heading("INT. VAN - NIGHT")
        + "<Paragraph Type=\"Action\"><Text>They drive.</Text></Paragraph>\n"
          "<Paragraph Type=\"Action\"><Text TagNumber=\"4\">  </Text></Paragraph>\n"
          "<Paragraph Type=\"Action\"><Text TagNumber=\"5\">x</Text></Paragraph>\n";
    Schedule s;
    Imported(s, Fdx(content, tagData));
    ASSERT_EQ(s.StripCount, 2);
    EXPECT_EQ(s.strip(1, StripField::Location), "ROAD");
    EXPECT_EQ(s.strip(1, StripField::Synopsis), "The key");
    // In file order: the summary stands before the heading's text.
    ExpectElements(s, {{"Map", "5", "Prp", ""}, {"Old key", "5", "Prp", ""}, {"Van", "4", "Veh", ""}});
    EXPECT_EQ(s.strip(1, StripField::Elements), "2,3");
    EXPECT_EQ(s.strip(2, StripField::Elements), "1");
}

TEST(FdxTags, AFullElementTableStopsTheImportAtTheTag)
{
    QByteArray definitions, tags, runs;
    for (int i = 1; i <= MaxElements + 1; ++i) {
        const QByteArray n = QByteArray::number(i);
        definitions += "<TagDefinition CatId=\"p\" Id=\"d" + n + "\" Label=\"Prop " + n + "\"/>";
        tags += "<Tag Number=\"" + n + "\"><DefId>d" + n + "</DefId></Tag>";
        runs += "<Text TagNumber=\"" + n + "\">prop " + n + " </Text>";
    }
    const QByteArray xml = Fdx(Heading("INT. STORE - DAY") + "<Paragraph Type=\"Action\">" + runs + "</Paragraph>",
                               "<TagCategories><TagCategory Id=\"p\" Name=\"Props\"/></TagCategories><TagDefinitions>"
                                   + definitions + "</TagDefinitions><Tags>" + tags + "</Tags>");
    Schedule s;
    ScriptImportResult r;
    Imported(s, xml, &r);
    EXPECT_EQ(r.Outcome, ImportOutcome::Stopped);
    EXPECT_EQ(r.Message, ImportElementsFullText(4));  // the action paragraph's 0-based line
    EXPECT_EQ(s.ElementCount, MaxElements);
    EXPECT_EQ(s.element(MaxElements, ElementField::Description), "Prop 500");
    EXPECT_EQ(s.StripCount, 1);
}

} // namespace
