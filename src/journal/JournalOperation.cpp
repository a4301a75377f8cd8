#include "journal/JournalOperation.h"

#include "base/Exceptions.h"
#include "base/FileCalls.h"
#include "base/SystemFileCalls.h"
#include "journal/JournalErrors.h"
#include "journal/JournalPaths.h"
#include "journal/KeptFiles.h"
#include "journal/RollBack.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QString JournalFile = QStringLiteral("journal.txt");

[[noreturn]] void Fail(const QString& path, const QString& reason) {
    throw EJournalError(QStringLiteral("The undo journal \"%1\" cannot be written: %2").arg(path, reason));
}

// The file calls of the moment, noting each new file renamed into one of the places first.
class TNotedRenames : public TFileCalls {
public:
    TNotedRenames(const QStringList& places, std::function<void(const QString&, const QString&)> ready)
        : FInner(FileCalls()), FPlaces(places), FReady(std::move(ready)), FScope(*this) {}

    QString CreateBeside(const QString& target, QString& created, qintptr& handle) override {
        return FInner.CreateBeside(target, created, handle);
    }
    QString Write(qintptr handle, const char* data, qint64 count) override {
        return FInner.Write(handle, data, count);
    }
    QString Sync(qintptr handle) override { return FInner.Sync(handle); }
    QString Close(qintptr handle) override { return FInner.Close(handle); }
    QString Rename(const QString& from, const QString& target) override {
        const QString place = NormalizedPath(target);
        if (FPlaces.contains(place))
            FReady(place, KeptSeal(from));
        return FInner.Rename(from, target);
    }
    void Remove(const QString& path) override { FInner.Remove(path); }

private:
    TFileCalls& FInner;
    const QStringList FPlaces;
    const std::function<void(const QString&, const QString&)> FReady;
    TFileCallsScope FScope;
};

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

void TJournalOperation::Start() {
    FFolder = NewOperationFolder(FJournalFolder);
    if (!QDir().mkpath(FFolder + QStringLiteral("kept")))
        Fail(FFolder, QStringLiteral("the folder cannot be made"));
    const QString path = FFolder + JournalFile;
    const QString reason = OpenForAppend(path, FHandle);
    if (!reason.isEmpty())
        Fail(path, reason);
    FRecords.clear();
    Write({TRecordKind::Operation, FKind, QDateTime::currentDateTime().toString(Qt::ISODate)});
    for (const QString& root : FRoots)
        Write({TRecordKind::Root, root, {}});
}

void TJournalOperation::Append(const TJournalRecord& record) {
    if (FFolder.isEmpty())
        Start();
    Write(record);
}

void TJournalOperation::Write(const TJournalRecord& record) {
    const QByteArray line = FormatRecord(record);
    TFileCalls& calls = SystemFileCalls();
    QString reason = calls.Write(FHandle, line.constData(), line.size());
    if (reason.isEmpty())
        reason = calls.Sync(FHandle);
    if (!reason.isEmpty())
        Fail(FFolder + JournalFile, reason);
    FRecords.push_back(record);
}

void TJournalOperation::DeclareRoot(const QString& folder) {
    QString root = NormalizedPath(folder);
    // Of a folder not there yet, the first one missing on the way, which the operation makes.
    while (root != QStringLiteral("/") && !Occupied(ParentPath(root)))
        root = ParentPath(root);
    // A folder reached through a link is the folder it leads to, where the changes go.
    const QString real = QFileInfo(root).canonicalFilePath();
    if (!real.isEmpty())
        root = real;
    if (root == QStringLiteral("/"))
        throw EJournalError(
            QStringLiteral("The whole file system cannot be a folder an operation works in (\"%1\")")
                .arg(folder));
    if (FRoots.contains(root))
        return;
    FRoots << root;
    if (!FFolder.isEmpty())
        Append({TRecordKind::Root, root, {}});
}

QString TJournalOperation::Covered(const QString& path) const {
    const QString normal = NormalizedPath(path);
    if (std::none_of(FRoots.begin(), FRoots.end(),
                     [&](const QString& root) { return IsWithin(normal, root); }))
        throw EJournalError(
            QStringLiteral("\"%1\" lies outside the folders the %2 declared; it is not changed")
                .arg(path, FKind));
    return normal;
}

void TJournalOperation::MakeFolder(const QString& folder) {
    if (folder.isEmpty())
        return;
    const QString clean = NormalizedPath(folder);
    if (QFileInfo(clean).isDir())
        return;
    MakeFolder(ParentPath(clean));
    if (Occupied(clean))
        return;
    Append({TRecordKind::Folder, Covered(clean), {}});
    QDir().mkdir(clean);
}

void TJournalOperation::Keep(const QString& path) {
    const QString kept = QString::number(++FKept);
    Append({TRecordKind::Keep, path, kept});
    KeepFile(path, FFolder + QStringLiteral("kept/") + kept);
    Append({TRecordKind::Check, kept, KeptSeal(FFolder + QStringLiteral("kept/") + kept)});
}

void TJournalOperation::Before(const QString& given) {
    const QString path = Covered(given);
    const QFileInfo info(path);
    if (!Occupied(path) || (info.isDir() && !info.isSymLink())) {
        Append({TRecordKind::Write, path, {}});
        return;
    }
    Keep(path);
}

void TJournalOperation::BeforeMove(const QString& given) {
    const QString path = Covered(given);
    if (Occupied(path))
        Keep(path);
    else
        Append({TRecordKind::Write, path, {}});
}

void TJournalOperation::Moved(const QString& given, const QString& movedTo, const QStringList& made) {
    const QString path = Covered(given);
    const QString place = NormalizedPath(movedTo);
    // The trash the item went into: the folder that holds its "files" folder.
    DeclareRoot(ParentPath(ParentPath(place)));
    Append({TRecordKind::Moved, path, Covered(place)});
    for (const QString& file : made) {
        const QString other = Covered(file);
        Append({TRecordKind::Made, other, KeptSeal(other)});
    }
}

void TJournalOperation::BeforeRemoval(const QString& given) {
    const QString path = Covered(given);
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

void TJournalOperation::After(const QString& given) {
    const QString path = NormalizedPath(given);
    Append({TRecordKind::Done, path, ContentNote(path)});
    ++FChanges;
}

void TJournalOperation::Change(const QStringList& paths, const std::function<void()>& change) {
    QStringList places;
    QHash<QString, QString> ready;
    try {
        for (const QString& path : paths) {
            Before(path);
            places << NormalizedPath(path);
        }
        const TNotedRenames renames(places, [&](const QString& place, const QString& seal) {
            Append({TRecordKind::Ready, place, seal});
            ready.insert(place, seal);
        });
        change();
    } catch (const Exception&) {
        RollBackOpen();
        throw;
    }
    // A file renamed into its place is the one sealed ready, which need not be read again.
    for (const QString& place : places) {
        const auto seal = ready.constFind(place);
        if (seal == ready.cend()) {
            After(place);
            continue;
        }
        Append({TRecordKind::Done, place, *seal});
        ++FChanges;
    }
}

void TJournalOperation::RollBackOpen() {
    if (FFolder.isEmpty())
        return;
    const std::vector<TJournalRecord> records = FRecords;
    const QStringList returned = OpenKeptNames(records);
    TRollBackOptions options;
    options.OpenOnly = true;
    RollBack(FFolder, records, options);
    for (const QString& kept : returned)
        Append({TRecordKind::Check, kept, KeptSeal(FFolder + QStringLiteral("kept/") + kept)});
    // Each file is noted as it is again, so that undo checks it and leaves it alone.
    for (const QString& path : OpenChanges(records))
        Append({TRecordKind::Back, path, ContentNote(path)});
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
