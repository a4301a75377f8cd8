#include "app/UndoCommand.h"

#include "app/Application.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "journal/Journal.h"

#include <QFileInfo>

#include <algorithm>

void UndoAsCommand(TApplication& app, int count) {
    TOperationLog& log = app.OperationLog;
    const QString source = QStringLiteral("uMain::TfrmMain.Undo");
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
            log.LogNote(source, app.Locale.LocaleText(QStringLiteral("rsNothingToUndo")).toHtmlEscaped(),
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
        journal.Undo(count);
        for (size_t i = 0; i < size_t(count); ++i) {
            for (const QString& file : entries[i].Files)
                log.LogNote(file, entries[i].Kind.toHtmlEscaped(), LogImageFinished);
            log.FilesCount += int(entries[i].Files.size());
        }
    } catch (const Exception& error) {
        log.LogError(source, error);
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
