#include "journal/Journal.h"

#include "journal/JournalErrors.h"
#include "journal/JournalRecord.h"
#include "journal/KeptFiles.h"
#include "journal/RollBack.h"

#include <QDir>
#include <QFile>

#include <algorithm>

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

void AppendUndoing(const QString& operationFolder) {
    QFile file(operationFolder + QStringLiteral("journal.txt"));
    if (!file.open(QIODevice::Append) || file.write(FormatRecord({TRecordKind::Undoing, {}, {}})) < 0)
        throw EJournalError(QStringLiteral("The undo journal \"%1\" cannot be written: %2")
                                .arg(file.fileName(), file.errorString()));
}

void Drop(const QString& operationFolder) {
    if (!QDir(operationFolder).removeRecursively())
        throw EJournalError(QStringLiteral("\"%1\" cannot be removed").arg(operationFolder));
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
            !Holds(records, TRecordKind::Commit) || Holds(records, TRecordKind::Undoing))
            continue;
        TJournalEntry entry;
        entry.Number = QDir(folder).dirName().toInt();
        entry.Kind = records.front().Path;
        entry.Time = QDateTime::fromString(records.front().Value, Qt::ISODate);
        entry.Files = ChangedFiles(records);
        entry.KeptSize = SizeBelow(folder + QStringLiteral("kept"));
        entries.push_back(entry);
    }
    return entries;
}

void TJournal::Undo(int count) {
    const std::vector<TJournalEntry> entries = Entries();
    if (count < 1 || size_t(count) > entries.size())
        throw EJournalError(QStringLiteral("The journal holds %1 operations; %2 cannot be undone")
                                .arg(entries.size())
                                .arg(count));
    const auto folderOf = [&](int i) -> QString {
        return FFolder + QStringLiteral("%1/").arg(entries[size_t(i)].Number, 6, 10, QLatin1Char('0'));
    };
    // Every copy the undo puts back is checked before anything is undone.
    for (int i = 0; i < count; ++i)
        CheckKept(folderOf(i), ReadRecords(folderOf(i)));
    for (int i = 0; i < count; ++i) {
        const QString folder = folderOf(i);
        const std::vector<TJournalRecord> records = ReadRecords(folder);
        CheckUnchanged(records);
        AppendUndoing(folder);
        RollBack(folder, records, false);
        Drop(folder);
    }
}

void TJournal::Clear() {
    for (const QString& folder : OperationFolders()) {
        const std::vector<TJournalRecord> records = ReadRecords(folder);
        if (Holds(records, TRecordKind::Commit) && !Holds(records, TRecordKind::Undoing))
            Drop(folder);
    }
}

QStringList TJournal::Recover() {
    QStringList done;
    for (const QString& folder : OperationFolders()) {
        const std::vector<TJournalRecord> records = ReadRecords(folder);
        const bool undoing = Holds(records, TRecordKind::Undoing);
        if (Holds(records, TRecordKind::Commit) && !undoing)
            continue;
        RollBack(folder, records, false);
        Drop(folder);
        const QString kind = !records.empty() && records.front().Kind == TRecordKind::Operation
                                 ? records.front().Path
                                 : QStringLiteral("?");
        done << (undoing ? QStringLiteral("The undo of %1 (%2) was finished")
                         : QStringLiteral("The unfinished %1 (%2) was rolled back"))
                    .arg(kind, QDir(folder).dirName());
    }
    return done;
}
