// Reading template text: values, the model it builds, and the errors that name file and line.
#include "core/reports/report.h"
#include "support/testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kv;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// load the test goes on with whatever the report then holds. The name given here is the one found
// again in FileName.
Report Loaded(const QByteArray &text)
{
    Report r;
    EXPECT_TRUE(r.LoadTemplateText(text, "t.dfm")) << r.errorText().toStdString();
    return r;
}

// One template holds the forms a value can take: strings in pieces, numbers, names, sets, colours
// and lists in brackets.
TEST(TemplateReader, ReadsValuesOfEveryForm)
{
    const Report r = Loaded(R"(// a comment line
object Sheet: TReport
  Title = 'Crew''s '#77'ail' +
    ' sheet'
  PaperSize = Letter
  Orientation = Landscape
  Margins = (12.5 8 7 6)
  Font.Name = 'Courier New'
  Font.Size = 9
  object Top: TBand
    Kind = PageHeader
    Height = 20.25
    Color = clSilver
    object Name: TLabel
      Left = 1.5
      Top = 2
      Width = 50
      Height = 6
      Caption = 'A'#13#10'B'
      Font.Style = [Bold, Underline]
      Font.Color = $000000FF
      Alignment = Right
      Frame = [Left, Bottom]
    end
    object Pic: TImage
      Left = 100
      Width = 30
      Height = 15
    end
  end
end
)");
    EXPECT_EQ(r.Name, "Sheet");
    // A doubled quote stands for one quote, #77 is the character M, and the plus carries the
    // string on to the next line.
    EXPECT_EQ(r.Title, "Crew's Mail sheet");
    EXPECT_EQ(r.PaperSize.id(), QPageSize::Letter);
    EXPECT_EQ(r.Orientation, QPageLayout::Landscape);
    // The four numbers are left, top, right and bottom, the order QMarginsF takes them in.
    EXPECT_EQ(r.Margins, QMarginsF(12.5, 8, 7, 6));
    EXPECT_EQ(r.FileName, "t.dfm");
    ASSERT_EQ(r.Bands.size(), 1u);
    const ReportBand &b = r.Bands[0];
    EXPECT_EQ(b.Kind, BandKind::PageHeader);
    EXPECT_DOUBLE_EQ(b.Height, 20.25);
    EXPECT_EQ(b.Back, QColor(192, 192, 192));
    ASSERT_EQ(b.Items.size(), 2u);
    const ReportItem &label = b.Items[0];
    EXPECT_EQ(label.Kind, ItemKind::Label);
    EXPECT_EQ(label.Caption, "A\r\nB");
    EXPECT_EQ(label.Rect, QRectF(1.5, 2, 50, 6));
    // The label sets only style and colour, so name and size must come down from the report,
    // through a band that sets no font.
    EXPECT_EQ(label.Font.Name, "Courier New");  // from the report
    EXPECT_DOUBLE_EQ(label.Font.Size, 9);
    EXPECT_TRUE(label.Font.Bold);
    EXPECT_TRUE(label.Font.Underline);
    EXPECT_FALSE(label.Font.Italic);
    // Red is in the lowest byte of the number, the reverse of the usual RRGGBB order: $000000FF is
    // red, not blue.
    EXPECT_EQ(label.Font.Colour, QColor(255, 0, 0));
    EXPECT_EQ(label.Align, TextAlign::Right);
    EXPECT_EQ(label.Frame, unsigned(FrameLeft | FrameBottom));
    EXPECT_EQ(b.Items[1].Kind, ItemKind::Image);
}

TEST(TemplateReader, NumbersTakeAPointWhateverTheLocale)
{
    // A default QLocale is a copy of the current default, kept here to be put back.
    const QLocale saved;
    // German writes 7,5 and uses the point to group thousands, so a reader that followed the
    // locale would not get 7.5.
    QLocale::setDefault(QLocale(QLocale::German));
    const Report r = Loaded("object R: TReport\n object B: TBand\n  Kind = Detail\n  Height = 7.5\n end\nend\n");
    // Put back before the checks: the default holds for the whole process, and a failing ASSERT
    // would leave the test with German still set.
    QLocale::setDefault(saved);
    ASSERT_EQ(r.Bands.size(), 1u);
    EXPECT_DOUBLE_EQ(r.Bands[0].Height, 7.5);
}

// Numbers out of range are no error: the template still loads, negative sizes and places become 0,
// and huge ones are cut down.
TEST(TemplateReader, OddNumbersAreKeptWithinLimits)
{
    const Report r = Loaded(R"(object R: TReport
  Margins = (-5 99999 0 0)
  object B: TBand
    Kind = Detail
    Height = -20
    Columns = 5000
    object F: TField
      Left = -10
      Width = 1e9
      Height = 0
      Font.Size = 100000
      Tag = 1e12
    end
  end
end
)");
    EXPECT_EQ(r.Margins.left(), 0);
    // Upper limits are checked as "at most", so a tighter limit in the reader would pass as well.
    EXPECT_LE(r.Margins.top(), 2000);
    const ReportBand &b = r.Bands[0];
    EXPECT_EQ(b.Height, 0);
    EXPECT_LE(b.Columns, 20);
    EXPECT_EQ(b.Items[0].Rect.left(), 0);
    EXPECT_LE(b.Items[0].Rect.width(), 2000);
    EXPECT_LE(b.Items[0].Font.Size, 400);
    EXPECT_LE(b.Items[0].Tag, 1000000);
}

// A template that must be refused, and what its message must say. Lines count from 1, and `words`
// must match in upper and lower case too.
struct ErrorCase {
    const char *what;
    const char *text;
    int line;            // 0: no line in the message
    const char *words;   // part of the message
};

const ErrorCase ErrorCases[] = {
    {"empty file", "", 0, "holds no report"},
    {"only comments", "// nothing\n\n", 0, "holds no report"},
    {"no report", "object B: TBand\n  Kind = Detail\nend\n", 1, "no report"},
    {"missing end", "object R: TReport\n  object B: TBand\n    Kind = Detail\nend\n", 1, "no 'end'"},
    {"end too many", "object R: TReport\nend\nend\n", 3, "'end' without"},
    {"unknown kind", "object R: TReport\n object B: TBand\n  Kind = Detail\n  object X: TWidget\n  end\n end\nend\n", 4, "unknown kind TWidget"},
    {"unknown band kind", "object R: TReport\n object B: TBand\n  Kind = Sideways\n end\nend\n", 3, "Sideways"},
    {"band without kind", "object R: TReport\n object B: TBand\n  Height = 3\n end\nend\n", 2, "no Kind"},
    {"item in report", "object R: TReport\n object F: TField\n end\nend\n", 2, "TField"},
    {"unknown value", "object R: TReport\n  Colour = clRed\nend\n", 2, "Colour"},
    {"string not closed", "object R: TReport\n  Title = 'abc\nend\n", 2, "not closed"},
    {"number expected", "object R: TReport\n object B: TBand\n  Kind = Detail\n  Height = 'tall'\n end\nend\n", 4, "number"},
    {"bad number", "object R: TReport\n object B: TBand\n  Kind = Detail\n  Height = 1.2.3\n end\nend\n", 4, "number"},
    {"not a line", "object R: TReport\n  just words\nend\n", 2, "Name = value"},
    {"value outside", "Title = 'x'\nobject R: TReport\nend\n", 1, "outside"},
    {"second report", "object R: TReport\nend\nobject S: TReport\nend\n", 3, "after the end"},
    {"twice the name", "object R: TReport\n object B: TBand\n  Kind = Detail\n  object F: TField\n  end\n  object f: TLabel\n  end\n end\nend\n", 6, "used twice"},
    {"item holds objects", "object R: TReport\n object B: TBand\n  Kind = Detail\n  object F: TField\n   object G: TField\n   end\n  end\n end\nend\n", 5, "cannot hold"},
    {"bad set", "object R: TReport\n  Font.Style = [Bold Italic]\nend\n", 2, "commas"},
    {"unknown style", "object R: TReport\n  Font.Style = [Blinking]\nend\n", 2, "Blinking"},
    {"margins", "object R: TReport\n  Margins = (1 2 3)\nend\n", 2, "four numbers"},
    {"dangling plus", "object R: TReport\n  Title = 'a' +", 2, "'+'"},
    {"bad char code", "object R: TReport\n  Title = #0\nend\n", 2, "character code"},
    {"bad colour", "object R: TReport\n object B: TBand\n  Kind = Detail\n  Color = clPlaid\n end\nend\n", 4, "clPlaid"},
    {"bad boolean", "object R: TReport\n object B: TBand\n  Kind = Detail\n  Stretch = Maybe\n end\nend\n", 4, "True or False"},
};

// Has no state of its own; each row of the table runs as a separate test with a new Report.
class TemplateErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TemplateErrors, NameTheFileAndLine)
{
    const ErrorCase &c = GetParam();
    Report r;
    EXPECT_FALSE(r.LoadTemplateText(c.text, "Bad.dfm")) << c.what;
    EXPECT_FALSE(r.isLoaded());
    EXPECT_TRUE(r.Bands.empty());
    const QString error = r.errorText();
    const QString where = c.line > 0 ? QStringLiteral("Bad.dfm(%1): ").arg(c.line) : QStringLiteral("Bad.dfm: ");
    EXPECT_TRUE(error.startsWith(where)) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.words))) << c.what << ": " << error.toStdString();
}

// The tests are named by their index in the table, which is why the checks print `what`.
INSTANTIATE_TEST_SUITE_P(Table, TemplateErrors, ::testing::ValuesIn(ErrorCases));

TEST(TemplateReader, DeepNestingIsRefusedNotRecursed)
{
    QByteArray text = "object R: TReport\n";
    // No object is ever closed, and each has its own name, so neither a stray 'end' nor a repeated
    // name can be the error found. A reader that called itself for each level without a limit
    // could run out of stack here.
    for (int i = 0; i < 100000; ++i)
        text += "object B" + QByteArray::number(i) + ": TBand\n";
    Report r;
    EXPECT_FALSE(r.LoadTemplateText(text, "Deep.dfm"));
    EXPECT_TRUE(r.errorText().contains("nested too deeply"));
}

TEST(TemplateReader, FilesThatCannotBeTemplates)
{
    QTemporaryDir dir;
    Report r;
    EXPECT_FALSE(r.LoadTemplate(dir.filePath("Missing.dfm")));
    // The message gives the file name without its folder, and no line, as nothing was read.
    EXPECT_TRUE(r.errorText().startsWith("Missing.dfm: ")) << r.errorText().toStdString();

    // The length is given because the data starts with a zero byte, where a plain C string would
    // end at once. It counts 3 + 7 + 2 bytes.
    kvtest::writeFile(dir.filePath("Binary.dfm"), QByteArray("\x00\x01\x02garbage\xff\xfe", 12));
    EXPECT_FALSE(r.LoadTemplate(dir.filePath("Binary.dfm")));
    EXPECT_TRUE(r.errorText().startsWith("Binary.dfm(1): "));

    // A pipe in place of the template is refused, not waited on.
    ASSERT_EQ(mkfifo(dir.filePath("Pipe.dfm").toLocal8Bit().constData(), 0600), 0);
    // Opening a pipe for reading normally blocks until something opens it for writing, which
    // nothing does here, so the test would hang.
    EXPECT_FALSE(r.LoadTemplate(dir.filePath("Pipe.dfm")));
    EXPECT_EQ(r.errorText(), "Pipe.dfm: the file cannot be read");

    // Five megabytes of blanks would otherwise be just an empty template, so the message checked
    // below shows that the size was the reason.
    kvtest::writeFile(dir.filePath("Huge.dfm"), QByteArray(5 * 1024 * 1024, ' '));
    EXPECT_FALSE(r.LoadTemplate(dir.filePath("Huge.dfm")));
    EXPECT_TRUE(r.errorText().contains("too large"));

    // A good load after a failed one starts clean.
    kvtest::writeFile(dir.filePath("Good.dfm"), "\xEF\xBB\xBFobject R: TReport\r\n  Title = 'Caf\xC3\xA9'\r\nend\r\n");
    // The same Report has just failed four times. The file also starts with a UTF-8 byte order
    // mark, which must not become part of the first word, and ends its lines with \r\n.
    EXPECT_TRUE(r.LoadTemplate(dir.filePath("Good.dfm"))) << r.errorText().toStdString();
    EXPECT_TRUE(r.errorText().isEmpty());
    // The two bytes C3 A9 are one character in UTF-8.
    EXPECT_EQ(r.Title, QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(r.FileName, "Good.dfm");
}

} // namespace
