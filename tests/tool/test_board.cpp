/*
 * Runs the board command of kvtool and compares the PNG or PDF it writes with what the drawing and
 * printing functions produce when the test calls them on the same schedule file. Schedules, output
 * and settings live in a temporary directory that belongs to one test, so settings written by one
 * test cannot reach another. The PNG tests sample single pixels at places derived from the zoom,
 * while the PDF tests build on the same fixture and read page count, page box, title and text back
 * from the file. Exit code 1 stands for refused input or output, 2 for a usage error.
 */
#include "core/board/boardpainter.h"
#include "core/board/boardprint.h"
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "support/stressboard.h"
#include "support/testsupport.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace kv;
using kvtest::ToolRun;

namespace {

// GoogleTest builds a new instance for each test, so m_zoom starts at 1.0 and the directory starts
// empty each time. QTemporaryDir removes the directory when the instance goes.
class BoardToolTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works with a directory
    // that could not be made. The settings folder is created up front because writeSettings() only
    // writes the file into it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("config/Kelvandrossa");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // kvtool board with the settings of writeSettings().
    ToolRun run(const QStringList &args) const
    {
        // The config home lies in the temporary directory, so the tool starts without a settings
        // file until a test calls writeSettings().
        return kvtest::RunKvtool(QStringList{"board"} + args, {.configHome = path("config")});
    }

    // Writes eight scenes and a divider to board.kvf and returns the path. The name is fixed: a
    // second call replaces the first file, and tests may reopen path("board.kvf") to get exactly
    // what the tool was given.
    QString writeSchedule(double zoom = 1.0)
    {
        Schedule s;
        s.InitAll();
        s.ProdTitle = "Night Train";
        s.Zoom = zoom;
        for (int i = 0; i < 8; ++i)
            kvtest::addScene(s, "1.25", "D", "I");
        kvtest::addDivider(s);
        kvtest::addElement(s, "Ann", 1, "1");
        s.strip(1, StripField::Elements) = "1";
        const QString file = path("board.kvf");
        kvtest::writeFile(file, ScheduleFileBytes(s));
        return file;
    }

    void writeSettings(const QByteArray &ini) const
    {
        kvtest::writeFile(path("config/Kelvandrossa/Kelvandrossa.ini"), ini);
    }

    // Writes the schedule anew with the current m_zoom, runs the tool on it and loads the picture.
    // A failed run is reported but does not stop the caller, which then may get a null image. The
    // conversion to RGB32 gives the format that the comparison with a picture painted in the test
    // needs.
    QImage draw(const QStringList &extra = {})
    {
        const QString in = writeSchedule(m_zoom);
        const ToolRun r = run(QStringList{in, "--png", path("out.png")} + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QImage(path("out.png")).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir m_dir;
    // Zoom that draw() stores in the schedule file, not on the command line. A test sets it before
    // calling draw(), and a --zoom option passed to draw() has to win over it.
    double m_zoom = 1.0;
};

TEST_F(BoardToolTest, DrawsWhatTheWindowDraws)
{
    m_zoom = 0.8;
    const QImage tool = draw();
    // No --size is given here, so this is also the check of the default picture size.
    ASSERT_EQ(tool.size(), QSize(1600, 900));

    Schedule s;
    ASSERT_TRUE(DoOpenFile(s, path("board.kvf")).ok);
    QImage own(1600, 900, QImage::Format_RGB32);
    {
        // The painter lives in its own block so that it has finished with the image before the two
        // pictures are compared.
        QPainter p(&own);
        DrawBoard(s, {.Zoom = 0.8, .Clip = own.rect()}, p);
    }
    EXPECT_TRUE(tool == own);
    EXPECT_EQ(tool.pixel(160, 500), qRgb(0, 0, 0));  // the title column ends at 80 % of 200
}

TEST_F(BoardToolTest, ZoomFromTheFileAsTheZoomBoxShowsIt)
{
    // Each pair is the zoom in the file and the x of the black line that ends the title column,
    // which is 200 pixels wide at zoom 1. So 0.6 gives 120 and 1.4 gives 280, while 0.65, 2.0 and
    // 0.0 are not taken over and are drawn at zoom 1, with the line at 200.
    const std::pair<double, int> cases[] = {{0.6, 120}, {1.4, 280}, {1.0, 200}, {0.65, 200}, {2.0, 200}, {0.0, 200}};
    for (const auto &[zoom, border] : cases) {
        m_zoom = zoom;
        const QImage img = draw();
        ASSERT_FALSE(img.isNull()) << zoom;
        EXPECT_EQ(img.pixel(border, 600), qRgb(0, 0, 0)) << zoom;
        EXPECT_EQ(img.pixel(border / 2, 155), qRgb(255, 255, 240)) << zoom;  // heading block
    }
}

TEST_F(BoardToolTest, ZoomAndSizeOptions)
{
    // The file says 0.6, which would put the column's edge at 120. Finding it at 160 (80 % of 200)
    // shows that the option replaces the file's zoom.
    m_zoom = 0.6;
    QImage img = draw({"--zoom", "80"});
    EXPECT_EQ(img.pixel(160, 600), qRgb(0, 0, 0));
    // The option takes values the file may not hold: 250 % is drawn as asked, with the edge at
    // 500, though a zoom of 2.0 in the file falls back to 1.
    img = draw({"--zoom", "250", "--size", "900x700"});
    EXPECT_EQ(img.size(), QSize(900, 700));
    EXPECT_EQ(img.pixel(500, 650), qRgb(0, 0, 0));
    // The capital X between the two numbers is accepted as well.
    img = draw({"--size", "300X200"});
    EXPECT_EQ(img.size(), QSize(300, 200));
}

TEST_F(BoardToolTest, UsesTheUsersStripColours)
{
    // Scenes are day interiors (slot 2).
    EXPECT_EQ(draw().pixel(230, 600), qRgb(255, 255, 255));
    // CB2 sets the background of the strips in slot 2 and CT2 their text. The picture above was
    // drawn before this file existed and so shows the default white.
    writeSettings("[Strips]\r\nCB2=clYellow\r\nCT2=clRed\r\n");
    const QImage img = draw();
    EXPECT_EQ(img.pixel(230, 600), qRgb(255, 255, 0));
    bool redText = false;
    // Looks for text inside the first strip, which starts right of the 200 pixel title column. The
    // limits on red and green let in smoothed letter edges but not the yellow background, whose
    // green is 255.
    for (int y = 3; y < 17; ++y)
        for (int x = 201; x < 239; ++x)
            redText = redText || (qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 150);
    EXPECT_TRUE(redText);
}

TEST_F(BoardToolTest, RefusedInputIsExitOne)
{
    // The missing file, the file that is no schedule and the target folder that does not exist all
    // end with 1, not with the usage code 2. The first two must also leave no picture behind.
    ToolRun r = run({path("missing.kvf"), "--png", path("out.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_FALSE(QFile::exists(path("out.png")));

    kvtest::writeFile(path("junk.kvf"), "not a schedule\r\n");
    r = run({path("junk.kvf"), "--png", path("out.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("out.png")));

    r = run({writeSchedule(), "--png", path("no/such/dir/out.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("out.png"));
}

TEST_F(BoardToolTest, BadArgumentsAreUsageErrors)
{
    const QString in = writeSchedule();
    const QString out = path("out.png");
    // Besides missing, repeated and malformed arguments, the list has values just outside the
    // limits, such as zoom 19 and 401 or scale 49 and 201. It also has options that belong to the
    // other kind of output: --bw and --paper with --png, --zoom and --size with --pdf. Each of
    // them is an error, not something to be ignored.
    const QStringList cases[] = {
        {},
        {in},
        {"--png", out},
        {in, "--png"},
        {in, in, "--png", out},
        {in, "--png", out, "--png", out},
        {in, "--png", out, "--zoom", "19"},
        {in, "--png", out, "--zoom", "401"},
        {in, "--png", out, "--zoom", "1.5"},
        {in, "--png", out, "--zoom", "-80"},
        {in, "--png", out, "--zoom", "abc"},
        {in, "--png", out, "--zoom"},
        {in, "--png", out, "--size", "0x10"},
        {in, "--png", out, "--size", "100"},
        {in, "--png", out, "--size", "20000x10"},
        {in, "--png", out, "--size", "10x-10"},
        {in, "--png", out, "--colour"},
        {in, "--png", out, "--pdf", path("out.pdf")},
        {in, "--png", out, "--bw"},
        {in, "--png", out, "--paper", "A4"},
        {in, "--pdf", path("out.pdf"), "--zoom", "80"},
        {in, "--pdf", path("out.pdf"), "--size", "100x100"},
        {in, "--pdf", path("out.pdf"), "--scale", "49"},
        {in, "--pdf", path("out.pdf"), "--scale", "201"},
        {in, "--pdf", path("out.pdf"), "--scale", "1e2"},
        {in, "--pdf", path("out.pdf"), "--paper", "A3"},
        {in, "--pdf", path("out.pdf"), "--paper"},
        {in, "--pdf", path("out.pdf"), "--bw", "--bw"},
        {in, "--pdf"},
    };
    for (const QStringList &args : cases) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("usage:")) << args.join(' ').toStdString();
    }
    // One check after the loop is enough, because the cases share these two output names and a
    // file written by any of them would still be there.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

// ---------------------------------------------------------------- --pdf

struct PdfFacts {
    int pages = 0;
    QString mediaBox;  // of the first page, e.g. "0 0 842 595"
    QString title;
};

// Reads the facts straight from the bytes of the file, and the title through pdfinfo. What is not
// found stays at 0 or empty, so the caller's comparison fails instead of this function.
PdfFacts ReadPdf(const QString &file)
{
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search.
    const QString text = QString::fromLatin1(kvtest::readFile(file));
    PdfFacts f;
    // The character after "Page" must not be an s, or the "/Type /Pages" nodes of the page tree
    // would be counted as pages too. Counting this way needs page objects that are stored
    // uncompressed.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    f.pages = static_cast<int>(text.count(page));
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]"));
    QStringList numbers;
    // Rounded to whole points so that the text can be compared: "0 0 841.89 595.276" becomes "0 0
    // 842 595", which is A4 landscape.
    for (const QString &n : box.match(text).captured(1).split(' ', Qt::SkipEmptyParts))
        numbers << QString::number(qRound(n.toDouble()));
    f.mediaBox = numbers.join(' ');
    // The title may be stored in an encoded form, so it is left to pdfinfo to decode it.
    const ToolRun info = kvtest::RunProgram("pdfinfo", {file});
    static const QRegularExpression title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    f.title = title.match(QString::fromUtf8(info.out)).captured(1).trimmed();
    return f;
}

class BoardPdfTest : public BoardToolTest {
protected:
    // The pages the program prints into "PDF file" for the same options.
    int ownPages(const BoardPrintOptions &o, QPageLayout::Orientation orientation, double scale = 1.0)
    {
        // Opens board.kvf, so the test has to put its schedule there first. The result goes to
        // own.pdf, which keeps it apart from the tool's file.
        Schedule s;
        EXPECT_TRUE(DoOpenFile(s, path("board.kvf")).ok);
        // The scale is a value of the schedule and not of the print options. Setting it after
        // opening overrides whatever the file holds.
        s.PrintScale = scale;
        return PrintBoardToPdf(s, o, path("own.pdf"), QPageSize(QPageSize::A4), orientation).Pages;
    }

    // Sixty scenes, enough to need more than one page with each set of options the tests use.
    QString bigSchedule()
    {
        Schedule s;
        s.InitAll();
        for (int i = 0; i < 60; ++i)
            kvtest::addScene(s, "1", "N", "E", QString::number(i + 1));
        kvtest::addElement(s, "Ann", 1, "1");
        const QString file = path("big.kvf");
        kvtest::writeFile(file, ScheduleFileBytes(s));
        return file;
    }
};

TEST_F(BoardPdfTest, PrintsAsTheDialogPrintsToPdfFile)
{
    const QString in = bigSchedule();
    const QString out = path("board.pdf");
    // For each set of options, the settings the test's own printing uses and the page box expected
    // from the tool. A percentage becomes a factor, so 150 stands beside 1.5. Perforated output is
    // upright, the rest lies on its side.
    const struct {
        QStringList options;
        bool perforated;
        double scale;
        const char *box;
    } cases[] = {
        {{}, false, 1.0, "0 0 842 595"},
        {{"--scale", "150"}, false, 1.5, "0 0 842 595"},
        {{"--perforated"}, true, 1.0, "0 0 595 842"},
        {{"--perforated", "--scale", "200"}, true, 1.0, "0 0 595 842"},  // no scale on strip paper
        {{"--header-every-page", "--bw", "--no-date", "--no-page-number"}, false, 1.0, "0 0 842 595"},
    };
    for (const auto &c : cases) {
        // Without this, a run that wrote nothing could be judged by the file of the case before.
        QFile::remove(out);
        const ToolRun r = run(QStringList{in, "--pdf", out} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const PdfFacts pdf = ReadPdf(out);
        // ownPages() reads board.kvf, while the tool was given big.kvf; the copy makes both print
        // the same schedule.
        kvtest::writeFile(path("board.kvf"), kvtest::readFile(in));
        BoardPrintOptions o;
        o.Perforated = c.perforated;
        o.HeaderEveryPage = c.options.contains("--header-every-page");
        o.ShowDate = !c.options.contains("--no-date");
        o.ShowPageNumber = !c.options.contains("--no-page-number");
        EXPECT_EQ(pdf.pages, ownPages(o, c.perforated ? QPageLayout::Portrait : QPageLayout::Landscape, c.scale))
            << c.options.join(' ').toStdString();
        // With a single page the comparison above would hold whatever the options do to the page
        // breaks.
        EXPECT_GT(pdf.pages, 1);
        EXPECT_EQ(pdf.mediaBox.toStdString(), c.box) << c.options.join(' ').toStdString();
    }
}

TEST_F(BoardPdfTest, PaperAndPerforatedMeasuresFromTheSettingsFile)
{
    const QString in = bigSchedule();
    const QString out = path("board.pdf");
    ToolRun r = run({in, "--pdf", out, "--paper", "Letter"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Letter is 8.5 by 11 inches, which is 612 by 792 points, here turned to landscape.
    EXPECT_EQ(ReadPdf(out).mediaBox.toStdString(), "0 0 792 612");

    r = run({in, "--pdf", out, "--perforated"});
    ASSERT_EQ(r.exitCode, 0);
    // Page count with the default measures, taken before the settings file exists; the narrower
    // strips have to need fewer pages than this.
    const int normal = ReadPdf(out).pages;
    writeSettings("[Printing]\r\nPerfMargin=5.4\r\nPerfWidth=5\r\n");  // narrower strips: more a page
    r = run({in, "--pdf", out, "--perforated"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_LT(ReadPdf(out).pages, normal);
    // A hand-edited zero, negative or huge width is brought into the setup's limits.
    for (const char *width : {"0", "-9.6", "1e300"}) {
        writeSettings(QByteArray("[Printing]\r\nPerfMargin=-3\r\nPerfWidth=") + width + "\r\n");
        QFile::remove(out);
        r = run({in, "--pdf", out, "--perforated"});
        EXPECT_EQ(r.exitCode, 0) << width << r.err.toStdString();
        EXPECT_GE(ReadPdf(out).pages, 1) << width;
    }
}

TEST_F(BoardPdfTest, RefusedInputIsExitOne)
{
    ToolRun r = run({path("missing.kvf"), "--pdf", path("out.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("out.pdf")));

    // A schedule without strips opens well but gives nothing to print, so it is refused with a
    // message of its own and no file is left.
    Schedule empty;
    empty.InitAll();
    kvtest::writeFile(path("empty.kvf"), ScheduleFileBytes(empty));
    r = run({path("empty.kvf"), "--pdf", path("out.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("no strips"));
    EXPECT_FALSE(QFile::exists(path("out.pdf")));

    r = run({writeSchedule(), "--pdf", path("no/such/dir/out.pdf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("out.pdf"));
}

// The text of each page of a PDF as pdftotext reads it, one entry a line.
std::vector<QStringList> PdfPageLines(const QString &file, int pages)
{
    std::vector<QStringList> out;
    for (int p = 1; p <= pages; ++p) {
        // One run for each page, with -f and -l set to the same number, keeps the text of the
        // pages apart. The final "-" sends the text to standard output.
        const ToolRun r = kvtest::RunProgram(
            "pdftotext", {"-f", QString::number(p), "-l", QString::number(p), file, "-"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList lines;
        for (const QString &line : QString::fromUtf8(r.out).split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        out.push_back(lines);
    }
    return out;
}

// Whether a line of text begins with key as a whole word ("Element 9" is not "Element 90").
bool StartsWithWord(const QString &line, const QString &key)
{
    // Only a digit after the key counts as the word going on, which is enough for keys that end in
    // a number. The size is tested first so that the index never goes past the end of the line.
    return line.startsWith(key) && (line.size() == key.size() || !line[key.size()].isDigit());
}

// A board taller and wider than a page: every element row and every scene is on paper, each
// page carries the names of its rows, and the file is titled with the production's title.
TEST_F(BoardPdfTest, EveryRowAndStripOfABigBoardIsPrinted)
{
    Schedule s;
    s.InitAll();
    const kvtest::StressBoardShape shape;
    kvtest::buildStressBoard(s, shape);
    const QString in = path("stress.kvf");
    kvtest::writeFile(in, ScheduleFileBytes(s));
    for (const char *paper : {"A4", "Letter"}) {
        SCOPED_TRACE(paper);
        const QString out = path("stress.pdf");
        const ToolRun r = run({in, "--pdf", out, "--paper", paper});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const PdfFacts pdf = ReadPdf(out);
        // Collected over all pages, since a board higher than a page spreads its rows over several
        // sheets. A set is used because a row's name can come up again on a later page.
        std::set<int> named;
        QSet<QString> words;
        for (const QStringList &page : PdfPageLines(out, pdf.pages)) {
            int onPage = 0;
            for (const QString &line : page) {
                for (const QString &word : line.split(' ', Qt::SkipEmptyParts))
                    words.insert(word);
                for (int e = 1; e <= s.ElementCount; ++e) {
                    if (StartsWithWord(line, kvtest::stressElementKey(e, shape.Cast))) {
                        named.insert(e);
                        ++onPage;
                    }
                }
            }
            // A page may hold only part of the rows, but it must name at least one, or its strips
            // could not be read.
            EXPECT_GT(onPage, 0) << "a page without element names";
        }
        EXPECT_EQ(static_cast<int>(named.size()), s.ElementCount);
        // Scene strips are looked up by number among the words of the whole file. Other kinds of
        // strip are passed over.
        for (int i = 1; i <= s.StripCount; ++i) {
            if (s.isStripType(i, StripKind::Scene)) {
                EXPECT_TRUE(words.contains(s.strip(i, StripField::SceneNo))) << "strip " << i;
            }
        }
        EXPECT_EQ(pdf.title.toStdString(), s.ProdTitle.toStdString());
    }
}

} // namespace
