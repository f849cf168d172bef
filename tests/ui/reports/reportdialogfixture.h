#pragma once

// What the report dialog tests share: a small dated board, the templates of the build, the
// recorder's preview keeping what it was given, and "PDF file" printing into a folder.

#include "core/document/schedule.h"
#include "core/document/textutil.h"
#include "core/reports/report.h"
#include "support/recordingquestions.h"
#include "support/testsupport.h"
#include "ui/printing/printers.h"
#include "ui/reports/reportdialog.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvtest {

class ReportDialogTest : public ::testing::Test {
protected:
    ReportDialogTest()
    {
        s.StartDate = QString::number(kv::NumberFromDate(QDate(2027, 4, 5)));
        s.ProdTitle = "Low Tide";
    }

    // Points the dialog at the templates of the build and records its previews, every page's
    // lines of the last one.
    void prepare(kv::ReportDialog &dialog)
    {
        dialog.ProgramDir = QStringLiteral(KV_BIN_DIR);
        questions.whilePreviewed = [this](const kv::ReportDocument &document, const std::function<void()> &) {
            ++previews;
            lines.clear();
            for (int p = 0; p < document.PageCount(); ++p)
                lines << document.TextLines(p);
            pages = document.PageCount();
            jobTitle = document.JobTitle();
        };
    }
    template <class T> T *child(QWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QWidget &w, const char *name) { child<QPushButton>(w, name)->click(); }
    // Chooses "PDF file" and answers its file dialog.
    QString printToPdf(QWidget &w, int copies = 1)
    {
        auto *printer = child<QComboBox>(w, "PrinterCombo");
        printer->setCurrentIndex(printer->findText(kv::PdfFileEntry));
        child<QSpinBox>(w, "CopiesSpin")->setValue(copies);
        const QString path = dir.filePath("out.pdf");
        questions.fileNames << path;
        click(w, "PrintBut");
        return path;
    }
    bool anyLineHas(const QString &text) const
    {
        for (const QString &l : lines)
            if (l.contains(text))
                return true;
        return false;
    }

    kv::Schedule s;
    kv::RecordingQuestions questions;
    QTemporaryDir dir;
    int previews = 0;
    int pages = 0;
    QString jobTitle;
    QStringList lines;
};

} // namespace kvtest
