/*
 * Holds what the commands share at the edges of the program: the help text, the check of a common
 * option, the opening of the input schedule and the output to the terminal. Messages go through
 * PrintError to standard error, so they do not mix with the data that WriteStandardOutput sends.
 * The helpers report in different ways: ParseLinesPerPage returns its message for the caller to
 * print, OpenInput prints its own and returns false, and UsageError returns the exit code to end
 * with.
 */
#include "tool/commands.h"

#include "core/document/schedulefile.h"
#include "core/import/plaintextimport.h"
#include "core/import/scriptformat.h"

#include <QRegularExpression>

#include <cstdio>

namespace kvtool {

QString UsageText()
{
    // The limits and defaults in this text are written out by hand. ParseLinesPerPage builds its
    // message from MinLinesPerPage and MaxLinesPerPage instead, so a change to those constants has
    // to be repeated here.
    return QStringLiteral(
        "usage: kvtool COMMAND ...\n"
        "\n"
        "commands:\n"
        "  recalc IN.kvf -o OUT.kvf\n"
        "      open IN as the program does, work out the shooting days and save to OUT\n"
        "  board IN.kvf --png OUT.png [--zoom PCT] [--size WxH]\n"
        "      draw the production board as the window shows it (default size 1600x900,\n"
        "      zoom from the file)\n"
        "  board IN.kvf --pdf OUT.pdf [--perforated] [--bw] [--scale PCT] [--header-every-page]\n"
        "        [--no-date] [--no-page-number] [--paper A4|Letter]\n"
        "      print the whole board into a PDF file as the print dialog prints to \"PDF file\":\n"
        "      landscape on plain paper, portrait on perforated strip paper (its measurements\n"
        "      from the settings file); scale 50 to 200 % (plain paper), paper from the locale\n"
        "  import SCRIPT.txt [--lines-per-page N] -o OUT.kvf\n"
        "      make a new schedule from a screenplay in formatted plain text, as the program's\n"
        "      script import does with its default word lists (N from 1 to 99, default 55);\n"
        "      SCRIPT may also be Fountain (.fountain, .spmd) or Final Draft (.fdx), told\n"
        "      apart by the file's content\n"
        "  revise IN.kvf SCRIPT -o OUT.kvf [--changes CHANGES.csv] [--lines-per-page N]\n"
        "      update the schedule from a revised draft of its script as the program's\n"
        "      \"Update from revised script...\" does: matched strips keep their place and\n"
        "      breakdown and take the new headings, lengths and cast; new scenes go to the\n"
        "      end after a NEW SCENES banner, scenes no longer in the script after an OMITTED\n"
        "      banner; the list of changes is written as CSV (Scene,Change,Details)\n"
        "  sort IN.kvf [--keys KEY[,KEY[,KEY]]] -o OUT.kvf\n"
        "      keep only the scene strips, sorted by up to three keys (highest priority first;\n"
        "      KEY: strip, scene, location, daynight, intext, synopsis; default\n"
        "      location,daynight,intext), work out the shooting days and save to OUT\n"
        "  conform IN.kvf --order LIST.txt -o OUT.kvf\n"
        "      rebuild the board in the order of LIST, one entry a line as typed in the conform\n"
        "      dialog (a breakdown number, + a day divider, - a rest day, *TEXT a banner), and\n"
        "      save to OUT; a refused entry stops with its line number and nothing is written\n"
        "  export IN.kvf [--csv OUT.csv] [--elements-csv OUT.csv] [--xlsx OUT.xlsx]\n"
        "      write the strips in board order, or the elements, as CSV (UTF-8) for\n"
        "      spreadsheets, or all in one workbook with the day out of days, whose totals\n"
        "      are formulas\n"
        "  calendar IN.kvf --ics OUT.ics [--element ID]\n"
        "      the shooting days as an iCalendar file for calendar programs: one all-day\n"
        "      event a day with its scenes and locations, the same UID each time the schedule\n"
        "      is exported; with --element only the days that element (a board ID such as a\n"
        "      cast number) works. The schedule needs a production start date\n"
        "  dod IN.kvf [--no-holds] [--csv OUT.csv | --pdf OUT.pdf]\n"
        "      the day-out-of-days chart of the cast as CSV (to standard output by default), or\n"
        "      printed into a PDF file as the window prints it\n"
        "  conflicts IN.kvf\n"
        "      one line per availability conflict, DATE,SHOOTING DAY,SCENE NUMBER,ELEMENT\n"
        "      (CSV): a scene on a dated shooting day needs an element on a date it is not\n"
        "      available; nothing when there is none\n"
        "  report KIND IN.kvf [options] (--values [OUT.json] | --pdf OUT.pdf)\n"
        "      fill a report template as its dialog does; write the values as JSON (to\n"
        "      standard output by default) or the report as PDF. KIND and its options:\n"
        "      breakdown [--strips N,N,...] | callsheet (--date YYYY-MM-DD | --sheet FILE.kvc)\n"
        "      | schedule, oneline [--days FROM-TO] [--all-days] | elements [--categories 1,5,...]\n"
        "  optimise IN.kvf -o OUT.kvf [--time-limit SECONDS] [--keep-days N,N,...]\n"
        "      reorder the shooting days so that the cast is held the fewest paid days (each\n"
        "      cast member at the daily rate of element field 8, default 1); banners that\n"
        "      count days and the days kept stay in place; work out the days again, save to\n"
        "      OUT and print the cost before and after, a proven lower bound and whether the\n"
        "      order is proven optimal (default time limit 10 seconds)\n"
        "  optimise --talent FILE [--time-limit SECONDS]\n"
        "      solve a talent scheduling instance in the benchmark text format and print its\n"
        "      cost, bound, whether it is optimal and the order of the scenes (1 to n)\n");
}

// Returns an empty string when the text is accepted, else the message to show, which starts with
// the command's name. Use value only after an empty result: a number out of range has already been
// stored in it, while text that is no number leaves it as it was.
QString ParseLinesPerPage(const QString &command, const QString &text, int &value)
{
    // At most three digits pass, so toInt cannot overflow, and signs, spaces and an empty text are
    // refused. Leading zeros are allowed: "055" is read as 55.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (digits.match(text).hasMatch()) {
        value = text.toInt();
        if (value >= kv::MinLinesPerPage && value <= kv::MaxLinesPerPage)
            return QString();
    }
    return QStringLiteral("%1: --lines-per-page takes a whole number from %2 to %3")
        .arg(command)
        .arg(kv::MinLinesPerPage)
        .arg(kv::MaxLinesPerPage);
}

void PrintError(const QString &message)
{
    // The converted text is a temporary that lives until the end of this statement, so the pointer
    // from qPrintable must not be kept for later use.
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

int WriteStandardOutput(const QByteArray &bytes, const QString &command)
{
    // The length is passed along rather than found from the bytes, so binary data with zero bytes
    // in it is written whole.
    const size_t size = static_cast<size_t>(bytes.size());
    // The flush matters: fwrite may only have filled the buffer, and a full disk or a closed pipe
    // would otherwise show up after ExitOk had been returned. ferror also catches a failure left
    // over from an earlier write.
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError(command + QStringLiteral(": cannot write to standard output"));
        return ExitRefused;
    }
    return ExitOk;
}

// On false the reason has already been printed, so the caller only has to return its exit code, as
// RunRevise does with ExitRefused.
bool OpenInput(kv::Schedule &schedule, const QString &path)
{
    const kv::FileResult opened = kv::DoOpenFile(schedule, path);
    if (opened.ok)
        return true;
    // The file is tested for being a screenplay only after it failed to open as a schedule, so a
    // good schedule costs no second look.
    if (opened.error == kv::FileError::NotSchedule && kv::IsScreenplayFile(path))
        PrintError(path + QStringLiteral(" is a screenplay, not a schedule. Use kvtool import to make a schedule from it."));
    else
        PrintError(opened.message);
    return false;
}

// Prints the message, if there is one, above the usage text. An empty message gives the usage text
// alone, still with ExitUsage, so a caller can return the result directly.
int UsageError(const QString &message)
{
    if (!message.isEmpty())
        PrintError(QStringLiteral("kvtool: ") + message);
    std::fputs(qPrintable(UsageText()), stderr);
    return ExitUsage;
}

} // namespace kvtool
