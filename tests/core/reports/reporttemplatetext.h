#pragma once

// Small templates written in the tests, and what their laid-out pages hold.

#include "core/reports/report.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvtest {

using namespace kv;

inline Report Loaded(const QByteArray &text)
{
    Report r;
    EXPECT_TRUE(r.LoadTemplateText(text, "Test.dfm")) << r.errorText().toStdString();
    return r;
}

// A field line for a template: name, left, top, width, height and extra lines.
inline QByteArray Field(const char *name, double left, double top, double width, double height,
                 const QByteArray &extra = {}, const char *kind = "TField")
{
    return QByteArray("  object ") + name + ": " + kind + "\n    Left = " + QByteArray::number(left)
           + "\n    Top = " + QByteArray::number(top) + "\n    Width = " + QByteArray::number(width)
           + "\n    Height = " + QByteArray::number(height) + "\n" + extra + "  end\n";
}

inline QByteArray Band(const char *name, const char *kind, double height, const QByteArray &body,
                const QByteArray &extra = {})
{
    return QByteArray(" object ") + name + ": TBand\n  Kind = " + kind + "\n  Height = "
           + QByteArray::number(height) + "\n" + extra + body + " end\n";
}

// A page of A5 (148 x 210 mm) with 10 mm margins: 190 mm for the bands.
inline QByteArray ReportText(const QByteArray &bands)
{
    return "object R: TReport\n PaperSize = A5\n Margins = (10 10 10 10)\n" + bands + "end\n";
}

// The texts of the item on the page, in order.
inline QStringList TextsOf(const ReportDocument &doc, int page, const QString &item)
{
    QStringList out;
    for (const PlacedText &t : doc.Texts(page))
        if (t.Item == item)
            out << t.Text;
    return out;
}

inline std::vector<PlacedBand> BandsNamed(const ReportDocument &doc, int page, const QString &band)
{
    std::vector<PlacedBand> out;
    for (const PlacedBand &b : doc.Bands(page))
        if (b.Band == band)
            out.push_back(b);
    return out;
}

inline QStringList AllTexts(const ReportDocument &doc, const QString &item)
{
    QStringList out;
    for (int p = 0; p < doc.PageCount(); ++p)
        out += TextsOf(doc, p, item);
    return out;
}

} // namespace kvtest
