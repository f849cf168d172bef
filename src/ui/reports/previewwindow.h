#pragma once

#include "core/reports/report.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace kv {

class Questions;

// The print preview: "Kelvandrossa - Print preview", maximised, one page at a time at 200, 150,
// 100, 75 or 50 %, page buttons with the page number and count, Print, Save as PDF and Close.
// It opens at page 1 and draws only the page shown. A document laid out lazily shows its first
// page at once; the rest is laid out on the event loop, a slice at a time (or when the user
// pages to it), and the count reads "…" until it is known.
//
// The dialogs do not make one: they ask the question seam's showPreview, which the program
// answers with ShowPreviewWindow below.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Questions &questions, QWidget *parent = nullptr);

    // Shows the document from its first page.
    void setDocument(ReportDocument document);
    const ReportDocument &document() const { return m_document; }
    // What Print does; without one, Print prints once on the default printer (or "PDF file").
    void setPrintHandler(std::function<void()> print) { m_print = std::move(print); }

    int currentPage() const { return m_page; }  // 0-based
    int zoomPercent() const;
    // The page as drawn on screen, for tests.
    QImage pageImage() const { return m_image; }
    // Lays out pages for about this long (the slice the event loop gives it); false once every
    // page is laid out.
    bool layOutSlice(int milliseconds = 8);

    void firstClicked();
    void prevClicked();
    void nextClicked();
    void lastClicked();
    void zoomComboChanged(int index);
    void printClicked();
    void savePdfClicked();

    // The zoom box's percentages, in order; 100 % is chosen at first.
    static const QList<int> &zoomPercents();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QHBoxLayout *buildToolBar();
    void showPage(int page);
    void updatePageControls();
    void render();
    void layOutMore();
    void laidOut();

    Questions &m_questions;
    ReportDocument m_document;
    std::function<void()> m_print;
    int m_page = 0;
    QImage m_image;
    bool m_imageCounted = true;  // the image shows the page count (or has none to show)
    bool m_counted = true;       // every page of the document laid out, and the user told
    QTimer *m_layout = nullptr;
    QComboBox *m_zoom = nullptr;
    QLabel *m_pageLab = nullptr;
    QLabel *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
};

// Shows the document in a preview window until the user closes it; its Print runs print.
// The previewer the program's entry installs into the question seam.
void ShowPreviewWindow(Questions &questions, ReportDocument document, const std::function<void()> &print,
                       QWidget *parent);

} // namespace kv
