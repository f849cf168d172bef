// The Fountain and Final Draft imports of a 120-page screenplay, from the file on disk to the
// finished board (reading, parsing, layout, strips and elements), and the parsers alone.
// Target: within 100 ms in either format. The same for a script of 1000 scenes (the board
// full), where Final Draft's import should take no more than 1.3 times Fountain's; and that
// script as the wizard shows and imports it, laid out once.

#include "core/document/schedule.h"
#include "core/import/fdx.h"
#include "core/import/fountain.h"
#include "core/import/scriptformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kv;

namespace {

// Generates a screenplay in memory, writes it out both as Fountain text and as Final Draft XML,
// and times the import code on the results. The generator is seeded with a constant, so repeated
// runs measure the same script. Two sizes are kept, each built on first use and then held in a
// function-local static together with its files on disk. The benchmarks share these as read-only
// input, while each import benchmark fills a Schedule of its own. Counters reported after the
// timed loop describe the input size and the board that came out.
constexpr int TargetPages = 120;
constexpr int FullScenes = 1000;

// One screenplay as paragraphs: scenes of action and speeches by some sixty names, with
// extensions, parentheticals, transitions and a few scene numbers; grown until it lays out to
// 120 pages, or (scenes > 0) until it has that many scenes.
Screenplay MakeScreenplay(int scenes = 0)
{
    // The fixed seed makes the script repeatable. Adding, removing or reordering a draw shifts the
    // ones after it and so changes the script, which makes earlier timings no longer comparable.
    QRandomGenerator random(4321);
    const QStringList places = {"KITCHEN", "MARGARET'S HOUSE", "TOWN SQUARE", "DEBATE HALL", "BACKSTAGE",
                                "PARKING LOT", "DINER", "BUS", "LIBRARY", "ROOFTOP", "SUBWAY CAR", "OFFICE"};
    const QStringList times = {"DAY", "NIGHT", "MORNING", "LATER", "CONTINUOUS", "DUSK"};
    const QStringList prefixes = {"INT.", "EXT.", "INT./EXT.", "I/E", "EST."};
    QStringList names;
    // Six first parts times ten second parts give the sixty names; the empty second part keeps the
    // bare name, such as BOB beside BOB ONE.
    for (const char *first : {"BOB", "MARGARET", "LINCOLN", "MODERATOR", "CYBER BOSS", "AUDIENCE MEMBER"})
        for (const char *second : {"", " ONE", " TWO", " THREE", " FOUR", " FIVE", " SIX", " SEVEN", " EIGHT", " NINE"})
            names << QLatin1String(first) + QLatin1String(second);
    const QStringList action = {
        "Bob looks at his phone notification, which sounds out and reads a message he does not like.",
        "The audience bursts into nervous applause and shouts of agreement.",
        "She pulls a top hat, suit with long coat tails and fake beard out of nowhere.",
        "Bob's score on the video game HUD goes up."};
    const QStringList dialogue = {"What?", "It's really the same thing you usually eat, in truer form.",
                                  "Ready for adventure? Because I am not, and I never was, not once.",
                                  "What on earth ever does \"Fake Lincoln\" mean, anyway?"};
    Screenplay script;
    script.Title = "The Great Fake Lincoln Debate";
    script.Author = "A. Writer";
    // Returns a pointer into the paragraph list, good only until the next add, which may move the
    // list's storage. SourceLine is the paragraph's index counted from 0, since it is taken before
    // the append.
    const auto add = [&script](ParagraphKind kind, const QString &text) {
        ScriptParagraph p;
        p.Kind = kind;
        p.Text = text;
        p.SourceLine = int(script.Paragraphs.size());
        script.Paragraphs << p;
        return &script.Paragraphs.last();
    };
    for (int scene = 1;; ++scene) {
        // With a scene count, the loop ends when the number passes it: for 1000 it stops at scene
        // 1001, with 1000 written. Without one, the whole script so far has to be laid out to
        // learn its length, so this is done only at scenes 1, 11, 21 and so on. The script
        // therefore ends on a multiple of ten scenes and may run somewhat past the target.
        if (scenes > 0 ? scene > scenes
                       : scene % 10 == 1
                             && LayOutScreenplay(script, DefaultLinesPerPage).EndLine >= TargetPages * DefaultLinesPerPage)
            break;
        // The prefix goes round by scene number, not by chance: scene 1 gets EXT., scene 4 gets
        // EST. and scene 5 is back at INT. The heading is still the last paragraph when its number
        // is set below, so h is valid there; it must not be used after the synopsis is added.
        ScriptParagraph *h = add(ParagraphKind::SceneHeading,
                                 prefixes[scene % prefixes.size()] + " " + places[random.bounded(int(places.size()))]
                                     + " - " + times[random.bounded(int(times.size()))]);
        // Every fourth scene carries a number with a letter, such as 4A or 8A; the others stay
        // unnumbered.
        if (scene % 4 == 0)
            h->SceneNo = QString::number(scene) + "A";
        if (scene % 3 == 0)
            add(ParagraphKind::Synopsis, "Things get worse.");
        // The count is drawn once, when the loop starts: one to three action paragraphs here, and
        // three to eight speeches below.
        for (int a = 0, n = 1 + random.bounded(3); a < n; ++a)
            add(ParagraphKind::Action, action[random.bounded(int(action.size()))]);
        for (int cue = 0, n = 3 + random.bounded(6); cue < n; ++cue) {
            QString name = names[random.bounded(int(names.size()))];
            if (random.bounded(8) == 0)
                name += " (V.O.)";
            add(ParagraphKind::Character, name);
            if (random.bounded(5) == 0)
                add(ParagraphKind::Parenthetical, "(quietly)");
            add(ParagraphKind::Dialogue, dialogue[random.bounded(int(dialogue.size()))]);
        }
        if (scene % 5 == 0)
            add(ParagraphKind::Transition, "CUT TO:");
    }
    return script;
}

// Turns the paragraphs into Fountain source, where blank lines carry the structure. A cue is set
// off by a blank line above and has none below, because the lines directly under it are what makes
// it a character speaking.
QByteArray AsFountain(const Screenplay &script)
{
    QStringList out{"Title: " + script.Title, "Author: " + script.Author, ""};
    for (const ScriptParagraph &p : script.Paragraphs) {
        switch (p.Kind) {
        case ParagraphKind::SceneHeading:
            // A scene number is written between hash marks at the end of the heading, as in #4A#.
            out << "" << (p.SceneNo.isEmpty() ? p.Text : p.Text + " #" + p.SceneNo + "#") << "";
            break;
        case ParagraphKind::Synopsis:
            out << "= " + p.Text << "";
            break;
        case ParagraphKind::Character:
            out << "" << p.Text;
            break;
        case ParagraphKind::Parenthetical:
        // No blank lines are added here: one between the cue and its speech would make the speech
        // read as action. The blank line that ends the speech comes from the next paragraph.
        case ParagraphKind::Dialogue:
            out << p.Text;
            break;
        case ParagraphKind::Transition:
            out << "" << p.Text << "";
            break;
        default:
            out << "" << p.Text << "";
            break;
        }
    }
    return out.join('\n').toUtf8();
}

// Writes the same script as Final Draft XML, by hand instead of through an XML writer. Text must
// pass through the escaping, as one of the dialogue lines contains double quotes.
QByteArray AsFdx(const Screenplay &script)
{
    const auto escaped = [](const QString &s) { return s.toHtmlEscaped().toUtf8(); };
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                     "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n  <Content>\n";
    for (const ScriptParagraph &p : script.Paragraphs) {
        // Synopses are left out, so this file holds fewer paragraphs than the Fountain one, one
        // less for every third scene.
        if (p.Kind == ParagraphKind::Synopsis)
            continue;
        const char *type = p.Kind == ParagraphKind::SceneHeading    ? "Scene Heading"
                           : p.Kind == ParagraphKind::Character     ? "Character"
                           : p.Kind == ParagraphKind::Dialogue      ? "Dialogue"
                           : p.Kind == ParagraphKind::Parenthetical ? "Parenthetical"
                           : p.Kind == ParagraphKind::Transition    ? "Transition"
                                                                    : "Action";
        out += "    <Paragraph";
        // Only headings are ever given a number, so the attribute appears on them alone. It is
        // digits and an A, which need no escaping.
        if (!p.SceneNo.isEmpty())
            out += " Number=\"" + p.SceneNo.toUtf8() + "\"";
        out += QByteArray(" Type=\"") + type + "\">\n";
        if (p.Kind == ParagraphKind::SceneHeading && !p.SceneNo.isEmpty())
            out += "      <SceneProperties Length=\"1 3/8\" Page=\"1\" Title=\"\"/>\n";
        out += "      <Text>" + escaped(p.Text) + "</Text>\n    </Paragraph>\n";
    }
    out += "  </Content>\n  <TitlePage>\n    <Content>\n"
           "      <Paragraph Alignment=\"Center\" Type=\"Action\"><Text>" + escaped(script.Title) + "</Text></Paragraph>\n"
           "      <Paragraph Alignment=\"Center\" Type=\"Action\"><Text>Written by</Text></Paragraph>\n"
           "      <Paragraph Alignment=\"Center\" Type=\"Action\"><Text>" + escaped(script.Author) + "</Text></Paragraph>\n"
           "    </Content>\n  </TitlePage>\n</FinalDraft>\n";
    return out;
}

const Screenplay &TheScreenplay()
{
    static const Screenplay script = MakeScreenplay();
    return script;
}

const Screenplay &FullScreenplay()
{
    static const Screenplay script = MakeScreenplay(FullScenes);
    return script;
}

// Writes both formats of one script into a temporary directory and keeps the bytes as well, for
// the parser benchmarks and the size counter. The directory is deleted with the object, so the
// paths hold only as long as it lives.
struct Files {
    QTemporaryDir dir;
    QString fountain, fdx;
    QByteArray fountainBytes, fdxBytes;
    explicit Files(const Screenplay &script)
    {
        fountain = dir.filePath("script.fountain");
        fdx = dir.filePath("script.fdx");
        fountainBytes = AsFountain(script);
        fdxBytes = AsFdx(script);
        // Each QFile closes at the end of its pass, which flushes the data before a benchmark
        // opens the path.
        for (const auto &[path, bytes] : {std::pair{fountain, fountainBytes}, std::pair{fdx, fdxBytes}}) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
};

const Files &TheFiles()
{
    static const Files files(TheScreenplay());
    return files;
}

const Files &FullFiles()
{
    static const Files files(FullScreenplay());
    return files;
}

// Pages come from laying out the source screenplay again, not from the imported board, so both
// formats report the same figure. Benchmarks on the 1000-scene files must pass that script, or the
// default would report the pages of the shorter one.
void Counters(benchmark::State &state, const Schedule &s, qsizetype bytes, const Screenplay &script = TheScreenplay())
{
    state.counters["pages"] = double(LayOutScreenplay(script, DefaultLinesPerPage).EndLine) / DefaultLinesPerPage;
    state.counters["strips"] = s.StripCount;
    state.counters["elements"] = s.ElementCount;
    state.counters["KB"] = double(bytes) / 1024;
}

// From the file to the board, as kvtool import and the wizard's two steps do it.
void BM_ImportFountainFile(benchmark::State &state)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = TheFiles().fountain;
    for (auto _ : state)
        ImportScriptFile(s, options);
    Counters(state, s, TheFiles().fountainBytes.size());
}
BENCHMARK(BM_ImportFountainFile)->Unit(benchmark::kMillisecond);

void BM_ImportFdxFile(benchmark::State &state)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = TheFiles().fdx;
    for (auto _ : state)
        ImportScriptFile(s, options);
    Counters(state, s, TheFiles().fdxBytes.size());
}
BENCHMARK(BM_ImportFdxFile)->Unit(benchmark::kMillisecond);

// The board full: 1000 scenes.
void BM_ImportFountainFile1000Scenes(benchmark::State &state)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = FullFiles().fountain;
    for (auto _ : state)
        ImportScriptFile(s, options);
    Counters(state, s, FullFiles().fountainBytes.size(), FullScreenplay());
}
BENCHMARK(BM_ImportFountainFile1000Scenes)->Unit(benchmark::kMillisecond);

void BM_ImportFdxFile1000Scenes(benchmark::State &state)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = FullFiles().fdx;
    for (auto _ : state)
        ImportScriptFile(s, options);
    Counters(state, s, FullFiles().fdxBytes.size(), FullScreenplay());
}
BENCHMARK(BM_ImportFdxFile1000Scenes)->Unit(benchmark::kMillisecond);

// As the wizard does it: the file read, shown laid out in the viewer, imported.
void BM_WizardFdxFile1000Scenes(benchmark::State &state)
{
    Schedule s;
    PlainTextImportOptions options;
    options.FileName = FullFiles().fdx;
    for (auto _ : state) {
        // Loaded anew in every pass, so each one pays for reading and layout. The import gets the
        // same object the viewer layout was given.
        LoadedScript loaded = LoadScriptFile(options.FileName);
        benchmark::DoNotOptimize(LayOutForViewer(loaded, options.LinesPerPage));
        ImportLoadedScript(s, loaded, options);
    }
    Counters(state, s, FullFiles().fdxBytes.size(), FullScreenplay());
}
BENCHMARK(BM_WizardFdxFile1000Scenes)->Unit(benchmark::kMillisecond);

// The parsers alone, on bytes already in memory.
void BM_ParseFountain(benchmark::State &state)
{
    // Decoding and splitting happen before the timed loop, so only the parser is measured.
    // ParseFdx takes the raw bytes instead, so its time includes whatever decoding it does.
    const QStringList lines = QString::fromUtf8(TheFiles().fountainBytes).split('\n');
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFountain(lines));
}
BENCHMARK(BM_ParseFountain)->Unit(benchmark::kMillisecond);

void BM_ParseFdx(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFdx(TheFiles().fdxBytes));
}
BENCHMARK(BM_ParseFdx)->Unit(benchmark::kMillisecond);

void BM_ParseFdx1000Scenes(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseFdx(FullFiles().fdxBytes));
}
BENCHMARK(BM_ParseFdx1000Scenes)->Unit(benchmark::kMillisecond);

// The layout and mapping to strips and elements, the screenplay already parsed.
void BM_ImportScreenplay(benchmark::State &state)
{
    Schedule s;
    const PlainTextImportOptions options;
    for (auto _ : state)
        ImportScreenplay(s, TheScreenplay(), options);
    // No file is read here, hence 0 for the KB counter.
    Counters(state, s, 0);
}
BENCHMARK(BM_ImportScreenplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Test mode points the standard paths at separate test locations, so it is switched on before
    // anything can look one up.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    // A fixed default locale keeps locale-dependent formatting and parsing the same whatever the
    // machine is set to.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
