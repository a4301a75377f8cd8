#include "journal/JournalOperation.h"

#include "base/SystemFileCalls.h"
#include "journal/JournalErrors.h"
#include "journal/KeptFiles.h"
#include "journal/RollBack.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

const QString JournalFile = QStringLiteral("journal.txt");

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw EJournalError(QStringLiteral("The undo journal \"%1\" cannot be written: %2").arg(path, reason));
}

} // namespace

QString NewOperationFolder(const QString& journalFolder) {
    int last = 0;
    for (const QString& name : QDir(journalFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        last = std::max(last, name.toInt());
    return journalFolder + QStringLiteral("%1/").arg(last + 1, 6, 10, QLatin1Char('0'));
}

TJournalOperation::TJournalOperation(const QString& journalFolder, const QString& kind)
    : FJournalFolder(journalFolder), FKind(kind) {}

TJournalOperation::~TJournalOperation() {
    Close();
}

void TJournalOperation::Close() {
    if (FHandle >= 0)
        (void)SystemFileCalls().Close(FHandle);
    FHandle = -1;
}

void TJournalOperation::Append(const TJournalRecord& record) {
    if (FFolder.isEmpty()) {
        FFolder = NewOperationFolder(FJournalFolder);
        if (!QDir().mkpath(FFolder + QStringLiteral("kept")))
            Fail(FFolder, QStringLiteral("the folder cannot be made"));
        const QString path = FFolder + JournalFile;
        const QString reason = OpenForAppend(path, FHandle);
        if (!reason.isEmpty())
            Fail(path, reason);
        FRecords.clear();
        Append({TRecordKind::Operation, FKind, QDateTime::currentDateTime().toString(Qt::ISODate)});
    }
    const QByteArray line = FormatRecord(record);
    TFileCalls& calls = SystemFileCalls();
    QString reason = calls.Write(FHandle, line.constData(), line.size());
    if (reason.isEmpty())
        reason = calls.Sync(FHandle);
    if (!reason.isEmpty())
        Fail(FFolder + JournalFile, reason);
    FRecords.push_back(record);
}

void TJournalOperation::MakeFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (clean.isEmpty() || QFileInfo(clean).isDir())
        return;
    MakeFolder(QFileInfo(clean).path());
    if (Occupied(clean))
        return;
    Append({TRecordKind::Folder, clean, {}});
    QDir().mkdir(clean);
}

void TJournalOperation::Keep(const QString& path) {
    const QString kept = QString::number(++FKept);
    Append({TRecordKind::Keep, path, kept});
    KeepFile(path, FFolder + QStringLiteral("kept/") + kept);
    Append({TRecordKind::Check, kept, KeptSeal(FFolder + QStringLiteral("kept/") + kept)});
}

void TJournalOperation::Before(const QString& path) {
    const QFileInfo info(path);
    if (!Occupied(path) || (info.isDir() && !info.isSymLink())) {
        Append({TRecordKind::Write, path, {}});
        return;
    }
    Keep(path);
}

void TJournalOperation::BeforeMove(const QString& path) {
    if (Occupied(path))
        Keep(path);
    else
        Append({TRecordKind::Write, path, {}});
}

void TJournalOperation::Moved(const QString& path, const QString& movedTo, const QStringList& made) {
    Append({TRecordKind::Moved, path, movedTo});
    for (const QString& file : made)
        Append({TRecordKind::Made, file, KeptSeal(file)});
}

void TJournalOperation::BeforeRemoval(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink()) {
        Before(path);
        return;
    }
    const QString kept = QString::number(++FKept);
    Append({TRecordKind::Keep, path, kept});
    MoveAside(path, FFolder + QStringLiteral("kept/") + kept);
    Append({TRecordKind::Check, kept, KeptSeal(FFolder + QStringLiteral("kept/") + kept)});
}

void TJournalOperation::After(const QString& path) {
    Append({TRecordKind::Done, path, FileDigest(path)});
    ++FChanges;
}

void TJournalOperation::RollBackOpen() {
    if (FFolder.isEmpty())
        return;
    const std::vector<TJournalRecord> records = FRecords;
    const QStringList returned = OpenKeptNames(records);
    RollBack(FFolder, records, true);
    for (const QString& kept : returned)
        Append({TRecordKind::Check, kept, KeptSeal(FFolder + QStringLiteral("kept/") + kept)});
    // Each file is noted as it is again, so that undo leaves it alone.
    for (const QString& path : OpenChanges(records))
        Append({TRecordKind::Done, path, FileDigest(path)});
}

void TJournalOperation::Commit() {
    if (FCommitted || FFolder.isEmpty())
        return;
    RollBackOpen();
    FCommitted = true;
    if (FChanges == 0) {
        Close();
        QDir(FFolder).removeRecursively();
        return;
    }
    Append({TRecordKind::Commit, {}, {}});
    Close();
}
