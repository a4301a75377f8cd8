#include "journal/Journal.h"

#include "base/SystemFileCalls.h"
#include "journal/JournalChecks.h"
#include "journal/JournalErrors.h"
#include "journal/JournalOperation.h"
#include "journal/JournalPaths.h"
#include "journal/JournalRecord.h"
#include "journal/KeptFiles.h"
#include "journal/RollBack.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

std::vector<TJournalRecord> ReadRecords(const QString& operationFolder) {
    QFile file(operationFolder + QStringLiteral("journal.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseRecords(file.readAll());
}

bool Holds(const std::vector<TJournalRecord>& records, TRecordKind kind) {
    return std::any_of(records.begin(), records.end(),
                       [kind](const TJournalRecord& r) { return r.Kind == kind; });
}

// Notes that the reversal begins, synced to disk before anything of it is changed.
void AppendUndoing(const QString& operationFolder) {
    const QString path = operationFolder + QStringLiteral("journal.txt");
    const QByteArray line = FormatRecord({TRecordKind::Undoing, {}, {}});
    TFileCalls& calls = SystemFileCalls();
    qintptr handle = -1;
    QString reason = OpenForAppend(path, handle);
    if (reason.isEmpty()) {
        reason = calls.Write(handle, line.constData(), line.size());
        if (reason.isEmpty())
            reason = calls.Sync(handle);
        const QString closed = calls.Close(handle);
        if (reason.isEmpty())
            reason = closed;
    }
    if (!reason.isEmpty())
        throw EJournalError(
            QStringLiteral("The undo journal \"%1\" cannot be written: %2").arg(path, reason));
}

void Drop(const QString& operationFolder) {
    if (!QDir(operationFolder).removeRecursively())
        throw EJournalError(QStringLiteral("\"%1\" cannot be removed").arg(operationFolder));
}

// "install (000003)", as messages name an operation.
QString OperationName(const std::vector<TJournalRecord>& records, const QString& operationFolder) {
    const QString kind = !records.empty() && records.front().Kind == TRecordKind::Operation
                             ? records.front().Path
                             : QStringLiteral("operation");
    return QStringLiteral("%1 (%2)").arg(kind, QDir(operationFolder).dirName());
}

// One operation as undo and the rollback read it, its notes checked.
struct TOperationNotes {
    QString Folder;
    QString Name;
    std::vector<TJournalRecord> Records;
    bool Resumed = false;
};

TOperationNotes CheckedNotes(const QString& journalFolder, const QString& folder) {
    TOperationNotes notes{folder, {}, ReadRecords(folder), false};
    notes.Name = OperationName(notes.Records, folder);
    notes.Resumed = Holds(notes.Records, TRecordKind::Undoing);
    CheckNotes(notes.Records, NormalizedPath(journalFolder), notes.Name);
    CheckKept(folder, notes.Records);
    return notes;
}

} // namespace

TJournal::TJournal(const QString& workFolder) : FFolder(workFolder + QStringLiteral("journal/")) {}

QStringList TJournal::OperationFolders() const {
    QStringList folders;
    for (const QString& name : QDir(FFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        name.toInt(&number);
        if (number)
            folders << name;
    }
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (QString& folder : folders)
        folder = FFolder + folder + u'/';
    return folders;
}

std::vector<TJournalEntry> TJournal::Entries() const {
    std::vector<TJournalEntry> entries;
    for (const QString& folder : OperationFolders()) {
        const std::vector<TJournalRecord> records = ReadRecords(folder);
        if (records.empty() || records.front().Kind != TRecordKind::Operation ||
            !Holds(records, TRecordKind::Commit))
            continue;
        TJournalEntry entry;
        entry.Number = QDir(folder).dirName().toInt();
        entry.Kind = records.front().Path;
        entry.Time = QDateTime::fromString(records.front().Value, Qt::ISODate);
        entry.Files = ChangedFiles(records);
        entry.KeptSize = SizeBelow(folder + QStringLiteral("kept"));
        entry.Unfinished = Holds(records, TRecordKind::Undoing);
        entries.push_back(entry);
    }
    return entries;
}

TUndoOutcome TJournal::Undo(int count, bool keepChanged) {
    const std::vector<TJournalEntry> entries = Entries();
    if (count < 1 || size_t(count) > entries.size())
        throw EJournalError(QStringLiteral("The journal holds %1 operations; %2 cannot be undone")
                                .arg(entries.size())
                                .arg(count));
    // Every note and every copy the undo puts back is checked before anything is undone.
    std::vector<TOperationNotes> operations;
    for (int i = 0; i < count; ++i)
        operations.push_back(
            CheckedNotes(FFolder, FFolder + QStringLiteral("%1/").arg(entries[size_t(i)].Number, 6, 10,
                                                                      QLatin1Char('0'))));
    std::optional<TJournalOperation> record;
    if (keepChanged) {
        record.emplace(FFolder, QStringLiteral("undo"));
        for (const TOperationNotes& operation : operations) {
            for (const QString& root : DeclaredRoots(operation.Records))
                record->DeclareRoot(root);
        }
    }
    TUndoOutcome outcome;
    try {
        for (const TOperationNotes& operation : operations) {
            const QStringList changed = ChangedSince(operation.Records, operation.Resumed);
            if (!changed.isEmpty() && !keepChanged) {
                const QString problem = operation.Resumed ? QStringLiteral("is in no state the journal knows")
                                                          : QStringLiteral("changed after the operation");
                throw EJournalChangedFile(
                    QStringLiteral("\"%1\" %2; nothing of it is undone").arg(changed.first(), problem));
            }
            if (!operation.Resumed)
                AppendUndoing(operation.Folder);
            TRollBackOptions options;
            options.Keep = QSet<QString>(changed.begin(), changed.end());
            options.Record = record ? &*record : nullptr;
            const TRollBackOutcome done = RollBack(operation.Folder, operation.Records, options);
            outcome.Kept += changed;
            outcome.Left += done.Left;
            if (!done.KeptStays)
                Drop(operation.Folder);
        }
    } catch (const Exception&) {
        if (record)
            record->Commit();
        throw;
    }
    if (record)
        record->Commit();
    return outcome;
}

QStringList TJournal::ChangedInNewest() const {
    const std::vector<TJournalEntry> entries = Entries();
    if (entries.empty())
        return {};
    const QString folder =
        FFolder + QStringLiteral("%1/").arg(entries.front().Number, 6, 10, QLatin1Char('0'));
    return ChangedSince(ReadRecords(folder), entries.front().Unfinished);
}

void TJournal::Clear() {
    for (const QString& folder : OperationFolders()) {
        if (Holds(ReadRecords(folder), TRecordKind::Commit))
            Drop(folder);
    }
}

void TJournal::Recover(QStringList& lines) {
    for (const QString& folder : OperationFolders()) {
        const std::vector<TJournalRecord> records = ReadRecords(folder);
        if (Holds(records, TRecordKind::Commit) && !Holds(records, TRecordKind::Undoing))
            continue;
        const TOperationNotes operation = CheckedNotes(FFolder, folder);
        const QStringList changed = ChangedSince(operation.Records, operation.Resumed);
        if (!changed.isEmpty())
            throw EJournalChangedFile(
                (operation.Resumed
                     ? QStringLiteral(
                           "\"%1\" is in no state the journal knows of the %2, whose undo stopped; it is "
                           "left as it is")
                     : QStringLiteral("\"%1\" is not as the unfinished %2 left it; it is left as it is"))
                    .arg(changed.first(), operation.Name));
        if (!operation.Resumed)
            AppendUndoing(folder);
        const TRollBackOutcome done = RollBack(folder, operation.Records, {});
        for (const QString& path : done.Left)
            lines << QStringLiteral("\"%1\" was left as it is: the unfinished %2 noted no content for it")
                         .arg(path, operation.Name);
        if (done.KeptStays)
            lines << QStringLiteral("The %1 stays in the journal with the file it kept: \"%2kept\"")
                         .arg(operation.Name, folder);
        else
            Drop(folder);
        lines << (operation.Resumed ? QStringLiteral("The undo of %1 was finished")
                                    : QStringLiteral("The unfinished %1 was rolled back"))
                     .arg(operation.Name);
    }
}
