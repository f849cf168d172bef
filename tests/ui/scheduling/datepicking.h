#pragma once

// Answers the date picker that a list's "Add..." opens, as the user does.

#include "ui/scheduling/datepickdialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace kvtest {

struct Picked {
    bool opened = false;
    QDate shownFrom, shownTo;  // what the picker opened on (shownTo invalid for a single date)
};

// Clicks `add`; in the picker it opens, sets the first date (and the last when given) and
// clicks OK, or Cancel when `accept` is false.
inline Picked pickDates(QPushButton *add, const std::optional<QDate> &from, const std::optional<QDate> &to = {},
                        bool accept = true)
{
    Picked seen;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *picker = qobject_cast<kv::DatePickDialog *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        seen.opened = true;
        auto *fromEdit = picker->findChild<QDateEdit *>(QStringLiteral("FromDate"));
        auto *toEdit = picker->findChild<QDateEdit *>(QStringLiteral("ToDate"));
        seen.shownFrom = fromEdit->date();
        if (toEdit)
            seen.shownTo = toEdit->date();
        if (from)
            fromEdit->setDate(*from);
        if (to && toEdit)
            toEdit->setDate(*to);
        picker->findChild<QPushButton *>(QLatin1String(accept ? "OKBut" : "CancelBut"))->click();
    });
    timer.start(0);
    add->click();
    timer.stop();
    EXPECT_TRUE(seen.opened) << "Add... opened no date picker";
    return seen;
}

} // namespace kvtest
