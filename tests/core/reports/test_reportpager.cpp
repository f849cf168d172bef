// Reports laid out a page at a time: a lazily laid-out document paints every page as the
// all-at-once layout does, a PDF written from it is the same file while holding one page at a
// time, and before the page count is known its fields read an ellipsis.
#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/reportbuilder.h"
#include "support/stressschedule.h"
#include "support/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

constexpr double Dpi = 30;

QImage PageImage(const ReportDocument &doc, int page)
{
    const QSizeF mm = doc.PageSizeMm();
    QImage image(qRound(mm.width() * Dpi / 25.4), qRound(mm.height() * Dpi / 25.4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    doc.PaintPage(page, p, Dpi);
    return image;
}

// The PDF's bytes without its creation time.
QByteArray PdfBytes(const ReportDocument &doc, const QString &path)
{
    EXPECT_TRUE(WriteReportPdf(doc, path));
    static const QRegularExpression created(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(kvtest::readFile(path)).remove(created).toLatin1();
}

struct Case {
    const char *name;
    ReportKind kind;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class LazyLayout : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(m_dir.isValid());
        kvtest::buildStressSchedule(s, m_dir.path());
        request.ProgramDir = QStringLiteral(KV_BIN_DIR);
        request.Strips = AllStrips(s);
        request.Categories = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        request.Range.ShootingDaysOnly = false;
        request.Layout.Now = QDateTime(QDate(2027, 1, 4), QTime(9, 30));
        if (GetParam().kind == ReportKind::CallSheet) {
            StartCallSheet(request.Sheet, s, ParseNumber(s.StartDate).value_or(0));
            ProposeCallSheet(request.Sheet, s);
        }
        built = BuildReport(GetParam().kind, s, request);
        ASSERT_TRUE(built.ok()) << built.Message.toStdString();
        whole = built.Filled.Layout(request.Layout);
        ASSERT_GE(whole.PageCount(), 1);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QTemporaryDir m_dir;
    Schedule s;
    ReportRequest request;
    ReportBuild built;
    ReportDocument whole;
};

TEST_P(LazyLayout, BuildsLazilyAndPaintsEveryPageAsTheWholeLayout)
{
    const ReportDocument &lazy = built.Document;
    EXPECT_FALSE(lazy.Complete());
    EXPECT_EQ(lazy.PagesLaidOut(), 0);
    // Page by page, each page painted as soon as it is laid out; once the count is known the
    // pages show it.
    const int count = whole.PageCount();
    for (int p = 0; p < count; ++p) {
        lazy.LayOutPages(p + 1);
        ASSERT_EQ(lazy.PagesLaidOut(), p + 1);
    }
    EXPECT_EQ(lazy.PageCount(), count);
    EXPECT_TRUE(lazy.Complete());
    EXPECT_EQ(lazy.Cut(), whole.Cut());
    for (int p = 0; p < count; ++p) {
        EXPECT_EQ(PageImage(lazy, p), PageImage(whole, p)) << "page " << p + 1;
        EXPECT_EQ(lazy.TextLines(p), whole.TextLines(p)) << "page " << p + 1;
        ASSERT_EQ(lazy.Bands(p).size(), whole.Bands(p).size());
    }
}

TEST_P(LazyLayout, WritesTheSamePdfPageByPageHoldingNoPages)
{
    const QByteArray streamed = PdfBytes(built.Document, m_dir.filePath("streamed.pdf"));
    // Written without keeping its pages, and the count learnt on the way.
    EXPECT_EQ(built.Document.PagesLaidOut(), 0);
    EXPECT_EQ(built.Document.KnownPageCount(), whole.PageCount());
    EXPECT_EQ(streamed, PdfBytes(whole, m_dir.filePath("whole.pdf")));
    // Pages laid out after the count is known show it at once.
    EXPECT_EQ(PageImage(built.Document, 0), PageImage(whole, 0));
}

INSTANTIATE_TEST_SUITE_P(Reports, LazyLayout,
                         ::testing::Values(Case{"Breakdown", ReportKind::Breakdown},
                                           Case{"ShootingSchedule", ReportKind::ShootingSchedule},
                                           Case{"Oneline", ReportKind::Oneline},
                                           Case{"ElementSummary", ReportKind::ElementSummary},
                                           Case{"CallSheet", ReportKind::CallSheet}),
                         [](const auto &info) { return std::string(info.param.name); });

// Twenty pages, each with "Page N of M" in its footer.
Report Numbered()
{
    Report r;
    EXPECT_TRUE(r.LoadTemplateText(R"(object R: TReport
  PaperSize = A5
  object Foot: TBand
    Kind = PageFooter
    Height = 6
    object No: TSysField
      Width = 60
      Height = 5
      Data = PageOfPages
      Caption = 'Page '
    end
  end
  object D: TBand
    Kind = Detail
    Height = 20
    object F: TField
      Width = 60
      Height = 10
    end
  end
end
)", "Numbered.dfm")) << r.errorText().toStdString();
    for (int i = 0; i < 180; ++i)  // nine to a page
        r.AddNamedValue("F", QStringLiteral("Record %1").arg(i + 1));
    return r;
}

TEST(LazyLayoutCount, ThePageCountReadsAnEllipsisUntilItIsKnown)
{
    const Report r = Numbered();
    const ReportDocument whole = r.Layout();
    ASSERT_EQ(whole.PageCount(), 20);
    const ReportDocument lazy = r.LayOutLazily();
    const QImage early = PageImage(lazy, 0);
    EXPECT_EQ(lazy.PagesLaidOut(), 1);  // painting page 1 laid out no more
    EXPECT_EQ(lazy.KnownPageCount(), -1);
    EXPECT_NE(early, PageImage(whole, 0));

    // The same page with "Page 1 of …" is what the whole layout draws with that text.
    Report ellipsis = r;
    ellipsis.Bands.front().Items.front().Kind = ItemKind::Label;
    ellipsis.Bands.front().Items.front().Caption = QStringLiteral("Page 1 of \u2026");
    EXPECT_EQ(early, PageImage(ellipsis.Layout(), 0));

    EXPECT_EQ(lazy.PageCount(), 20);
    EXPECT_EQ(PageImage(lazy, 0), PageImage(whole, 0));
    EXPECT_EQ(lazy.TextLines(19), whole.TextLines(19));
    EXPECT_TRUE(lazy.TextLines(19).contains("Page 20 of 20"));
}

TEST(LazyLayoutCount, CopiesShareTheLayoutUnderWay)
{
    const ReportDocument lazy = Numbered().LayOutLazily();  // the report's copy goes with it
    const ReportDocument copy = lazy;
    copy.LayOutPages(5);
    EXPECT_EQ(lazy.PagesLaidOut(), 5);
    EXPECT_EQ(lazy.PageCount(), 20);
    EXPECT_TRUE(copy.Complete());
}

} // namespace
