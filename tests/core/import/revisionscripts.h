/*
 * Builds script files in memory from a list of scene descriptions, so that one list can be written
 * in each format and compared after import. WriteScript does the work: Final Draft becomes XML
 * paragraphs, while plain text and Fountain share one loop and differ only in the title and the
 * heading line. Action and dialogue are fixed sentences, so scenes differ only by what SceneSpec
 * holds.
 */
#pragma once

// Small screenplays written in any of the three formats, numbered or not, for the tests of the
// update from a revised script.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kvtest {

enum class Format { PlainText, Fountain, FinalDraft };

// One scene as the test describes it. When Omitted is set only Number still counts; heading,
// action and cast are not written.
struct SceneSpec {
    QString Number;   // the number a numbered script gives it
    QString Heading;  // "INT. KITCHEN - DAY"
    QStringList Cast;  // speaking characters, in capitals
    int Action = 2;    // lines of action
    bool Omitted = false;  // written as an OMITTED scene
};

// The file ending with its dot, ready to append to a base name.
inline QString Extension(Format format)
{
    switch (format) {
    case Format::PlainText:
        return QStringLiteral(".txt");
    case Format::Fountain:
        return QStringLiteral(".fountain");
    case Format::FinalDraft:
        return QStringLiteral(".fdx");
    }
    return QString();
}

inline QString FormatName(Format format)
{
    switch (format) {
    case Format::PlainText:
        return QStringLiteral("PlainText");
    case Format::Fountain:
        return QStringLiteral("Fountain");
    case Format::FinalDraft:
        return QStringLiteral("FinalDraft");
    }
    return QString();
}

inline QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The script in the format; numbered gives each scene its Number (an empty Number stays
// unnumbered).
inline QByteArray WriteScript(Format format, bool numbered, const std::vector<SceneSpec> &scenes)
{
    QStringList out;
    const QString action = QStringLiteral("Somebody crosses the room and looks out of the window.");
    if (format == Format::FinalDraft) {
        out << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>")
            << QStringLiteral("<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">")
            << QStringLiteral("<Content>");
        // All three values go in with one arg call, so a percent sign and digit in the text is not
        // taken for a placeholder. Only the text is escaped; type and number are written as given.
        const auto para = [&out](const QString &type, const QString &text, const QString &number = QString()) {
            out << QStringLiteral("<Paragraph%1 Type=\"%2\"><Text>%3</Text></Paragraph>")
                       .arg(number.isEmpty() ? QString() : QStringLiteral(" Number=\"%1\"").arg(number), type,
                            Escaped(text));
        };
        for (const SceneSpec &s : scenes) {
            const QString number = numbered ? s.Number : QString();
            if (s.Omitted) {
                para(QStringLiteral("Scene Heading"), QStringLiteral("OMITTED"), number);
                continue;
            }
            para(QStringLiteral("Scene Heading"), s.Heading, number);
            for (int i = 0; i < s.Action; ++i)
                para(QStringLiteral("Action"), action);
            for (const QString &c : s.Cast) {
                para(QStringLiteral("Character"), c);
                para(QStringLiteral("Dialogue"), QStringLiteral("I have something to say."));
            }
        }
        out << QStringLiteral("</Content>") << QStringLiteral("</FinalDraft>");
        return out.join(QLatin1Char('\n')).toUtf8() + '\n';
    }
    // The empty string makes a blank line, which ends Fountain's title page.
    if (format == Format::Fountain)
        out << QStringLiteral("Title: Revisions") << QString();
    for (const SceneSpec &s : scenes) {
        const QString number = numbered ? s.Number : QString();
        if (format == Format::Fountain) {
            const QString tag = number.isEmpty() ? QString() : QStringLiteral(" #%1#").arg(number);
            // The leading period forces a scene heading in Fountain, as OMITTED does not begin
            // like one. Number 12 adds " #12#" after the heading.
            out << (s.Omitted ? QStringLiteral(".OMITTED") + tag : s.Heading + tag) << QString();
        } else {
            const QString head = s.Omitted ? QStringLiteral("OMITTED") : s.Heading;
            // The number stands on both sides, as in a shooting script: "12 INT. KITCHEN - DAY
            // 12".
            out << (number.isEmpty() ? head : QStringLiteral("%1 %2 %1").arg(number, head)) << QString();
        }
        if (s.Omitted)
            continue;
        for (int i = 0; i < s.Action; ++i)
            out << action << QString();
        // The speech follows the name without a blank line, because a blank line would part the
        // name from its dialogue.
        for (const QString &c : s.Cast)
            out << c << QStringLiteral("I have something to say.") << QString();
    }
    return out.join(QLatin1Char('\n')).toUtf8();
}

} // namespace kvtest
