#include "journal/RollBack.h"

#include "base/SystemFileCalls.h"
#include "journal/JournalErrors.h"
#include "journal/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// The index of the last Done record of each path.
QHash<QString, size_t> LastDone(const std::vector<TJournalRecord>& records) {
    QHash<QString, size_t> last;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Kind == TRecordKind::Done)
            last.insert(records[i].Path, i);
    }
    return last;
}

// The new file a change that never completed left beside its target.
void RemoveLeftBeside(const QString& path) {
    const QFileInfo target(path);
    const QDir folder = target.dir();
    for (const QString& name :
         folder.entryList({BesideFilter(path)}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
}

bool RemovedIfPossible(const QString& path) {
    try {
        RemoveTree(path);
        return true;
    } catch (const EJournalError&) {
        return false;
    }
}

void RemoveWritten(const QString& path) {
    const QFileInfo info(path);
    if ((info.isDir() && !info.isSymLink()) || !Occupied(path))
        return;
    if (!QFile::remove(path))
        throw EJournalError(QStringLiteral("Cannot remove \"%1\"").arg(path));
}

bool IsCleanAbsolute(const QString& path) {
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path;
}

// The items that went back and the files moved with them: once an item moved away whole is at
// its path again as it was kept, its moved copy and the files the move made beside it are
// removed, each only while it is as the operation noted it. One that cannot be removed stays.
void RemoveMovedCopies(const std::vector<TJournalRecord>& records, const QHash<QString, size_t>& lastDone,
                       bool openOnly) {
    QHash<QString, QString> keptOf;
    QHash<QString, QString> sealOf;
    bool removing = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        switch (record.Kind) {
        case TRecordKind::Keep:
            keptOf.insert(record.Path, record.Value);
            break;
        case TRecordKind::Check:
            // The seal of the item as it was kept; later ones say it went back.
            if (!sealOf.contains(record.Path))
                sealOf.insert(record.Path, record.Value);
            break;
        case TRecordKind::Moved: {
            const auto done = lastDone.constFind(record.Path);
            const bool open = done == lastDone.cend() || *done < i;
            const QString seal = sealOf.value(keptOf.value(record.Path));
            removing = (open || !openOnly) && !seal.isEmpty() && seal != QStringLiteral("-") &&
                       IsCleanAbsolute(record.Value) && KeptSeal(record.Path) == seal &&
                       KeptSeal(record.Value) == seal;
            if (removing)
                removing = RemovedIfPossible(record.Value);
            break;
        }
        case TRecordKind::Made:
            if (removing && IsCleanAbsolute(record.Path) && KeptSeal(record.Path) == record.Value)
                RemovedIfPossible(record.Path);
            break;
        default:
            break;
        }
    }
}

} // namespace

void RollBack(const QString& operationFolder, const std::vector<TJournalRecord>& records, bool openOnly) {
    const QHash<QString, size_t> lastDone = LastDone(records);
    for (size_t i = records.size(); i-- > 0;) {
        const TJournalRecord& record = records[i];
        const auto done = lastDone.constFind(record.Path);
        const bool open = done == lastDone.cend() || *done < i;
        if (openOnly && (record.Kind == TRecordKind::Folder || !open))
            continue;
        if (open && (record.Kind == TRecordKind::Write || record.Kind == TRecordKind::Keep))
            RemoveLeftBeside(record.Path);
        switch (record.Kind) {
        case TRecordKind::Write:
            RemoveWritten(record.Path);
            break;
        case TRecordKind::Keep: {
            const QString kept = operationFolder + QStringLiteral("kept/") + record.Value;
            if (Occupied(kept))
                PutBack(kept, record.Path);
            break;
        }
        case TRecordKind::Folder:
            QDir().rmdir(record.Path);
            break;
        default:
            break;
        }
    }
    RemoveMovedCopies(records, lastDone, openOnly);
}

void CheckUnchanged(const std::vector<TJournalRecord>& records) {
    QHash<QString, QString> last;
    QStringList order;
    for (const TJournalRecord& record : records) {
        if (record.Kind != TRecordKind::Done)
            continue;
        if (!last.contains(record.Path))
            order << record.Path;
        last.insert(record.Path, record.Value);
    }
    for (const QString& path : order) {
        if (FileDigest(path) != last.value(path))
            throw EJournalChangedFile(
                QStringLiteral("\"%1\" changed after the operation; nothing of it is undone").arg(path));
    }
}

void CheckKept(const QString& operationFolder, const std::vector<TJournalRecord>& records) {
    QHash<QString, QString> keptFrom;
    QHash<QString, QString> seals;
    QStringList order;
    for (const TJournalRecord& record : records) {
        if (record.Kind == TRecordKind::Keep)
            keptFrom.insert(record.Value, record.Path);
        if (record.Kind != TRecordKind::Check)
            continue;
        if (!seals.contains(record.Path))
            order << record.Path;
        seals.insert(record.Path, record.Value);
    }
    for (const QString& kept : order) {
        const QString seal = KeptSeal(operationFolder + QStringLiteral("kept/") + kept);
        if (seal == seals.value(kept))
            continue;
        throw EJournalKeptDamaged(
            QStringLiteral("The copy kept of \"%1\" is %2 since the operation; nothing of it is undone")
                .arg(keptFrom.value(kept, kept),
                     seal == QStringLiteral("-") ? QStringLiteral("missing") : QStringLiteral("damaged")));
    }
}

QStringList OpenKeptNames(const std::vector<TJournalRecord>& records) {
    const QHash<QString, size_t> lastDone = LastDone(records);
    QStringList names;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        const auto done = lastDone.constFind(record.Path);
        if (record.Kind == TRecordKind::Keep && (done == lastDone.cend() || *done < i))
            names << record.Value;
    }
    return names;
}

QStringList OpenChanges(const std::vector<TJournalRecord>& records) {
    const QHash<QString, size_t> lastDone = LastDone(records);
    QStringList files;
    QSet<QString> seen;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        if (record.Kind != TRecordKind::Write && record.Kind != TRecordKind::Keep)
            continue;
        const auto done = lastDone.constFind(record.Path);
        if ((done == lastDone.cend() || *done < i) && !seen.contains(record.Path)) {
            seen.insert(record.Path);
            files << record.Path;
        }
    }
    return files;
}

QStringList ChangedFiles(const std::vector<TJournalRecord>& records) {
    QStringList files;
    QSet<QString> seen;
    for (const TJournalRecord& record : records) {
        if (record.Kind == TRecordKind::Done && !seen.contains(record.Path)) {
            seen.insert(record.Path);
            files << record.Path;
        }
    }
    return files;
}
