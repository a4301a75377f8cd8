#include "app/UndoCommand.h"

#include "app/Application.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "journal/Journal.h"
#include "journal/JournalErrors.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

const QString UndoSource = QStringLiteral("uMain::TfrmMain.Undo");

QString KeepQuestion(const TLocaleTexts& locale, const QStringList& changed) {
    const QString question = locale.LocaleText(QStringLiteral("rsUndoKeepChanged"));
    const QString files = changed.join(QStringLiteral(", "));
    try {
        return Format(question, {files});
    } catch (const Exception&) {
        // A translation with a wrong format still asks, naming the files.
        return question + QStringLiteral("\r\n") + files;
    }
}

// Names in the log each file the entries from first to end put back, and those kept or left.
void LogUndone(TApplication& app, const std::vector<TJournalEntry>& entries, size_t first, size_t end,
               const TUndoOutcome& outcome) {
    TOperationLog& log = app.OperationLog;
    const QSet<QString> kept(outcome.Kept.begin(), outcome.Kept.end());
    const QSet<QString> left(outcome.Left.begin(), outcome.Left.end());
    for (size_t i = first; i < end; ++i) {
        for (const QString& file : entries[i].Files) {
            if (kept.contains(file) || left.contains(file))
                continue;
            log.LogNote(file, entries[i].Kind.toHtmlEscaped(), LogImageFinished);
            ++log.FilesCount;
        }
    }
    for (const QString& file : outcome.Kept)
        log.LogNote(file, app.Locale.LocaleText(QStringLiteral("rsUndoKeptChanged")).toHtmlEscaped(),
                    LogImageError);
    for (const QString& file : outcome.Left)
        log.LogNote(file, app.Locale.LocaleText(QStringLiteral("rsUndoLeftUnnoted")).toHtmlEscaped(),
                    LogImageError);
}

} // namespace

void UndoAsCommand(TApplication& app, int count) {
    TOperationLog& log = app.OperationLog;
    log.StartCommand();
    log.LogStart(app.Locale.LocaleText(QStringLiteral("rsUndoOp")),
                 app.WorkFolderPath + QStringLiteral("journal"), LogImageCommand);
    log.ShowCounters();
    // The folders of the files the undo may put back or remove, listed again in the tree
    // whether it went through or stopped part-way.
    QStringList folders;
    try {
        TJournal journal(app.WorkFolderPath);
        const std::vector<TJournalEntry> entries = journal.Entries();
        if (entries.empty()) {
            log.LogNote(UndoSource, app.Locale.LocaleText(QStringLiteral("rsNothingToUndo")).toHtmlEscaped(),
                        LogImageError);
            return;
        }
        for (size_t i = 0; i < entries.size() && i < size_t(std::max(count, 0)); ++i) {
            for (const QString& file : entries[i].Files) {
                const QString folder = QFileInfo(file).absolutePath();
                if (!folders.contains(folder))
                    folders << folder;
            }
        }
        try {
            LogUndone(app, entries, 0, size_t(count), journal.Undo(count));
        } catch (const EJournalChangedFile&) {
            // The newer operations are undone; the player may keep the changed files of the next.
            const size_t undone = entries.size() - journal.Entries().size();
            LogUndone(app, entries, 0, undone, {});
            const QStringList changed = journal.ChangedInNewest();
            if (changed.isEmpty() || !app.Window.Confirm(KeepQuestion(app.Locale, changed)))
                throw;
            LogUndone(app, entries, undone, size_t(count), journal.Undo(count - int(undone), true));
        }
    } catch (const Exception& error) {
        log.LogError(UndoSource, error);
    }
    for (const QString& folder : folders)
        app.Window.RelistFolder(folder);
}

void UndoLastOperation(TApplication& app) {
    if (app.OperationLog.Busy)
        return;
    UndoAsCommand(app, 1);
    app.RefreshAfterCommand();
}
