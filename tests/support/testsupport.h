/*
 * Declares the file helpers, the schedule builders and a listener that takes the window's place,
 * so tests can check what a schedule reports without any widgets. The listener keeps the latest
 * value of each reported state, counts the update and repaint calls, and collects messages in the
 * order they came.
 */
#pragma once

#include "core/document/schedule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kvtest {

QString binPath(const QString &name);
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// A listener that records what the document told the window.
class RecordingListener : public kv::ScheduleListener {
public:
    QString caption;
    // statusText indexes this directly, so a panel number must lie between 0 and 4.
    QString panels[5];
    int lastProgress = 0;
    int controlsUpdates = 0;
    int scrollUpdates = 0;
    int repaints = 0;
    bool undoAvailable = false;
    QString undoCaption;
    QStringList messages;
    // Stays at -1 until an interval is reported, which tells no report apart from a reported 0.
    int autosaveMs = -1;

    void captionChanged(const QString &c) override { caption = c; }
    void statusText(int panel, const QString &text) override { panels[panel] = text; }
    void progress(int p) override { lastProgress = p; }
    void updateControls() override { ++controlsUpdates; }
    void scrollRangesChanged() override { ++scrollUpdates; }
    void repaintBoard() override { ++repaints; }
    void undoChanged(bool available, const QString &c) override { undoAvailable = available, undoCaption = c; }
    void message(const QString &text) override { messages << text; }
    void autosaveIntervalChanged(int ms) override { autosaveMs = ms; }
};

// Builders for small schedules.
int addScene(kv::Schedule &s, const QString &pages, const QString &dayNight = "D",
             const QString &intExt = "I", const QString &sceneNo = QString());
int addDivider(kv::Schedule &s);
int addBanner(kv::Schedule &s, const QString &text, const QString &days = "0");
// Returns the element's number, counted from 1, the form AssignElement takes.
int addElement(kv::Schedule &s, const QString &description, int category, const QString &id);
QStringList stripTypes(const kv::Schedule &s);

} // namespace kvtest
