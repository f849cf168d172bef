// The template reports of a schedule at the edges of the paperwork: every value the record
// builders give a field the template places is on the pages in full, inside the page and inside
// its own field, and no two texts are drawn over each other. Set KV_PAPERWORK_OUT to a folder to
// keep the stress schedule and its PDFs there for a look.
#include "core/document/schedule.h"
#include "core/document/schedulefile.h"
#include "core/document/textutil.h"
#include "core/reports/callsheet.h"
#include "core/reports/reportbuilder.h"
#include "support/stressschedule.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv;

namespace {

constexpr double Tolerance = 0.05;  // mm

QString Squeezed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

struct Case {
    const char *name;
    ReportKind kind;
};

class StressPaperwork : public ::testing::TestWithParam<Case> {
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
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    ReportBuild build(ReportKind kind)
    {
        if (kind == ReportKind::CallSheet) {  // the day of the scene with the most cast
            const int strip = kvtest::crowdedSceneStrip(s);
            StartCallSheet(request.Sheet, s, ParseNumber(s.StartDate).value_or(0) + ParseNumber(s.strip(strip, StripField::ProductionDay)).value_or(0));
            ProposeCallSheet(request.Sheet, s);
        }
        ReportBuild b = BuildReport(kind, s, request);
        EXPECT_TRUE(b.ok()) << b.Message.toStdString();
        keep(b, GetParam().name);
        return b;
    }

    void keep(const ReportBuild &b, const QString &name)
    {
        const QString out = qEnvironmentVariable("KV_PAPERWORK_OUT");
        if (out.isEmpty())
            return;
        QDir().mkpath(out);
        DoSaveFile(s, QDir(out).filePath("stress.kvf"), true);
        WriteReportPdf(b.Document, QDir(out).filePath(name + ".pdf"));
    }

    QTemporaryDir m_dir;
    Schedule s;
    ReportRequest request;
};

// The texts of each item over every page, in page order, without blanks or line breaks.
QHash<QString, QString> ItemTexts(const ReportDocument &doc)
{
    QHash<QString, QString> texts;
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const PlacedText &t : doc.Texts(p))
            texts[t.Item.toLower()] += Squeezed(t.Text);
    return texts;
}

TEST_P(StressPaperwork, EveryValueOfAPlacedFieldIsPrintedWhole)
{
    ReportBuild b = build(GetParam().kind);
    ASSERT_GT(b.Document.PageCount(), 0);
    const QHash<QString, QString> printed = ItemTexts(b.Document);
    int checked = 0;
    for (const ReportItem *field : b.Filled.Fields()) {
        // A field the template gives no area is one it chooses not to print.
        if (field->Rect.width() <= 0 || field->Rect.height() <= 0)
            continue;
        const QString text = printed.value(field->Name.toLower());
        qsizetype from = 0;
        for (const QString &value : field->Values) {
            const QString v = Squeezed(value);
            if (v.isEmpty())
                continue;
            const qsizetype at = text.indexOf(v, from);
            ASSERT_GE(at, 0) << field->Name.toStdString() << ": " << value.toStdString();
            from = at;  // a group heading shows the value of all its records once
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_P(StressPaperwork, TextsStayInsideThePageAndTheirFieldsAndClearOfEachOther)
{
    ReportBuild b = build(GetParam().kind);
    const QRectF page(QPointF(0, 0), b.Document.PageSizeMm());
    for (int p = 0; p < b.Document.PageCount(); ++p) {
        const std::vector<PlacedText> &texts = b.Document.Texts(p);
        for (size_t i = 0; i < texts.size(); ++i) {
            const PlacedText &t = texts[i];
            const QRectF box = t.Rect.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance);
            ASSERT_TRUE(page.contains(box)) << "page " << p + 1 << " " << t.Item.toStdString() << ": " << t.Text.toStdString();
            ASSERT_TRUE(t.Clip.isNull() || t.Clip.contains(box))
                << "cut off on page " << p + 1 << ", " << t.Item.toStdString() << ": " << t.Text.toStdString();
            for (size_t j = i + 1; j < texts.size(); ++j)
                ASSERT_FALSE(box.intersects(texts[j].Rect.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance)))
                    << "page " << p + 1 << ": " << t.Item.toStdString() << " '" << t.Text.toStdString() << "' and "
                    << texts[j].Item.toStdString() << " '" << texts[j].Text.toStdString() << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, StressPaperwork,
                         ::testing::Values(Case{"breakdown", ReportKind::Breakdown},
                                           Case{"schedule", ReportKind::ShootingSchedule},
                                           Case{"oneline", ReportKind::Oneline},
                                           Case{"elements", ReportKind::ElementSummary},
                                           Case{"callsheet", ReportKind::CallSheet}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
