#include "app/DeleteCommands.h"

#include "app/ContentTree.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "journal/JournalOperation.h"
#include "journal/KeptFiles.h"
#include "platform/Trash.h"
#include "settings/LocaleTexts.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString DeleteQuestion(const TLocaleTexts& locale, const QString& path, bool permanently) {
    const QString text =
        locale.LocaleText(permanently ? QStringLiteral("rsConfirmDelete") : QStringLiteral("rsConfirmTrash"));
    try {
        return Format(text, {path});
    } catch (const Exception&) {
        // A translation with a wrong format still asks, naming the file.
        return text + QStringLiteral("\r\n") + path;
    }
}

namespace {

bool DeleteNow(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

bool DeletePermanently(const QString& path, const QString& workFolder) {
    if (workFolder.isEmpty())
        return DeleteNow(path);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    TJournalOperation journal(workFolder + QStringLiteral("journal/"), QStringLiteral("delete"));
    bool removed = false;
    try {
        journal.DeclareRoot(QFileInfo(path).absolutePath());
        journal.BeforeRemoval(path);
        // A folder went with BeforeRemoval; a file or link goes now.
        removed = !Occupied(path) || QFile::remove(path);
        if (removed)
            journal.After(path);
        journal.Commit();
    } catch (const Exception&) {
        removed = false;
        try {
            journal.Commit();
        } catch (const Exception&) {
            // Left unfinished: rolled back at the next start.
        }
    }
    return removed;
}

bool MoveToTrash(const QString& path, const QString& workFolder) {
    if (workFolder.isEmpty())
        return MoveItemToTrash(path).has_value();
    if (!Occupied(path))
        return false;
    TJournalOperation journal(workFolder + QStringLiteral("journal/"), QStringLiteral("trash"));
    bool moved = false;
    try {
        journal.DeclareRoot(QFileInfo(path).absolutePath());
        journal.BeforeMove(path);
        const std::optional<TTrashedItem> trashed = MoveItemToTrash(path);
        moved = trashed.has_value();
        if (moved) {
            QStringList made;
            if (!trashed->Info.isEmpty())
                made << trashed->Info;
            journal.Moved(path, trashed->File, made);
            journal.After(path);
        }
        journal.Commit();
    } catch (const Exception&) {
        // The item is put back where the journal could not follow its move.
        moved = false;
        try {
            journal.Commit();
        } catch (const Exception&) {
            // Left unfinished: rolled back at the next start.
        }
    }
    return moved;
}

void DeleteSelection(TContentTree& tree, Shell& shell, const TLocaleTexts& locale, TOperationLog& log,
                     bool permanently, const QString& workFolder) {
    TTreeNode* node = tree.Selected();
    if (log.Busy || !node || !node->Parent || node->Parent == tree.Root())
        return;
    const QString path = tree.SelectedPath();
    if (shell.Confirm(DeleteQuestion(locale, path, permanently))) {
        log.StartCommand();
        log.LogStart(locale.LocaleText(permanently ? QStringLiteral("rsDelOp1") : QStringLiteral("rsDelOp0")),
                     path, LogImageCommand);
        const bool removed =
            permanently ? DeletePermanently(path, workFolder) : MoveToTrash(path, workFolder);
        if (removed) {
            log.LogNote(path, locale.LocaleText(QStringLiteral("rsDeleted")).toHtmlEscaped(),
                        LogImageFinished);
            ++log.FilesCount;
            // A folder that is gone is listed no more: the refresh lists the folder it was in.
            if (node->Expanded)
                tree.Collapse(*node);
        } else {
            log.LogWarning(path, locale.LocaleText(QStringLiteral("rsNotDeleted")).toHtmlEscaped(),
                           LogImageFailed);
        }
        log.LogFinish();
        log.KeepCommandLog();
        log.Busy = false;
    }
    tree.RefreshTree();
}
