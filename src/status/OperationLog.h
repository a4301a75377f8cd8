#pragma once

#include "status/LogTexts.h"

#include <QString>
#include <QStringList>

class Exception;
class TLogView;

// Pictures of the log lines, as indexes into the window's icon list.
enum TLogImage {
    LogImageNoticeMark = 1,
    LogImageError = 2,
    LogImageProgress = 4,
    LogImageFinished = 5,
    LogImageFailed = 6,
    LogImageStatistics = 10,
    LogImageView = 13,
    LogImageCommand = 14,
};

// The operation log: a short list of HTML lines shown under the report, the five
// counters summarised in the status bar, and the Busy flag that keeps a second
// operation from starting. After LogStart the lines are: an empty line, the start
// line, any error and notice lines, and the current line (the item in progress). The
// operations' and sources' words are marked class "word", which the view colours.
class TOperationLog {
public:
    explicit TOperationLog(TLogView& view) : FView(view) {}

    // Sets Busy, disables the options panel and starts a new list. The counters are
    // the caller's to set.
    void LogStart(const QString& operation, const QString& subject, int imageIndex);
    // Replaces the current line by one for the item.
    void LogProgress(const QString& operation, const QString& item);
    // Marks the current line failed, writes the exception's class name and its cause
    // under the source, and repeats the current line below it. Counts an error.
    void LogError(const QString& source, const Exception& error);
    // As LogError, with the current line marked by mark and the message (HTML) written.
    void LogWarning(const QString& source, const QString& message, int mark);
    // Marks the start line finished, drops the current line, writes the two statistics
    // lines and empties the counters text. Does nothing when the log holds no
    // unfinished start line, so a second call for one operation changes nothing.
    void LogFinish();
    // Hands the lines and the panel height to the window. LogStart and LogFinish always
    // do; the other operations of a long list only now and then.
    void LogShow();
    // Puts the counters into the status bar, unless the text there is the same
    // without regard to case. Counters that the operation does not count are left out,
    // and the labels are those of the statistics lines.
    void ShowCounters();

    // A line on what became of an item (written where, removed, skipped and why), with its
    // picture, above the current line. Counts nothing.
    void LogNote(const QString& source, const QString& text, int imageIndex);

    // The line that says the user stopped the operation here; once per log.
    void LogCancelled();

    // Files 1 and the rest 0, as a view starts.
    void StartViewCounters();
    // Files and errors 0; CAS parts, objects and covers not counted; as a command starts.
    void StartCommandCounters();

    // A command starts, with the command counters. Each log it starts keeps the lines of
    // the one before it in view, so that a command of several passes shows them all.
    void StartCommand();
    // The command has ended (after LogFinish): its lines stay above those of the view that
    // follows, and the status bar keeps its counters, until the next view or command starts.
    // Nothing is kept when the command started no log.
    void KeepCommandLog();
    // A command failed: the error is counted and written under the command's own start line,
    // which is made of operation and subject when the command has started no log yet (never
    // under the lines of the view before it) and is marked failed; then the command ends as
    // KeepCommandLog ends it, and Busy is cleared.
    void LogCommandFailure(const QString& operation, const QString& subject, const QString& source,
                           const Exception& error);

    // The lines of the operation under way (or the last one).
    const QStringList& Lines() const { return FLines; }
    // The lines of a command kept above them.
    const QStringList& KeptLines() const { return FKept; }
    static int PanelHeight(qsizetype lineCount);

    TLogTexts Texts;
    bool Busy = false;
    // A negative counter is not counted by the operation and is not shown.
    qint32 FilesCount = 0;
    qint32 ErrorsCount = 0;
    qint32 CASCount = 0;
    qint32 ObjectsCount = 0;
    qint32 CoversCount = 0;

private:
    void AppendNotice(const QString& source, const QString& text, int mark);
    // LogShow after a change of the list; a long list is shown again only after a number
    // of changes that grows with its length, so that a run with many errors stays linear.
    void ShowChange();
    QString CountersText() const;
    void SetStatusText(const QString& text);

    TLogView& FView;
    QStringList FLines;
    QString FStatusText;
    qsizetype FChangesUnshown = 0;
    // The lines and counters of the last command, and whether the next log start is the
    // command's own view, which keeps them.
    QStringList FKept;
    QString FKeptStatus;
    bool FKeepForView = false;
    bool FInCommand = false;
    bool FCommandLogged = false;
    bool FCancelLogged = false;
};
