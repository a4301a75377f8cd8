#include "journal/JournalChecks.h"

#include "journal/JournalErrors.h"
#include "journal/JournalPaths.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

bool IsNumber(const QString& name) {
    return !name.isEmpty() && name.size() <= 9 &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool HoldsPath(TRecordKind kind) {
    return IsChange(kind) || kind == TRecordKind::Ready || kind == TRecordKind::Done ||
           kind == TRecordKind::Back || kind == TRecordKind::Moved || kind == TRecordKind::Made;
}

QString NameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Whether the folder is laid out as a freedesktop trash: "Trash" (of the home folder),
// ".Trash-UID" or ".Trash/UID" (of a volume).
bool IsTrashFolder(const QString& folder) {
    const QString name = NameOf(folder);
    if (name == QStringLiteral("Trash"))
        return true;
    if (name.startsWith(QStringLiteral(".Trash-")))
        return IsNumber(name.mid(7));
    return IsNumber(name) && NameOf(ParentPath(folder)) == QStringLiteral(".Trash");
}

class TNoteChecker {
public:
    TNoteChecker(const QString& journalFolder, const QString& operation)
        : FJournal(journalFolder.endsWith(u'/') ? journalFolder.chopped(1) : journalFolder),
          FOperation(operation) {}

    void Check(const TJournalRecord& record) {
        if (record.Kind == TRecordKind::Root) {
            CheckPath(record, record.Path, true);
            if (record.Path == QStringLiteral("/"))
                Refuse(record, QStringLiteral("declares the whole file system"));
            FRoots << record.Path;
        } else if (HoldsPath(record.Kind)) {
            CheckPath(record, record.Path, false);
            if (std::none_of(FRoots.begin(), FRoots.end(),
                             [&](const QString& root) { return IsWithin(record.Path, root); }))
                Refuse(record, QStringLiteral("lies outside the folders the operation declared"));
            if (IsChange(record.Kind))
                FChanged.insert(record.Path);
            else if (record.Kind == TRecordKind::Made)
                CheckMade(record);
            else if (!FChanged.contains(record.Path))
                Refuse(record, QStringLiteral("follows no change of its path"));
            if (record.Kind == TRecordKind::Moved)
                CheckMoved(record);
        }
        if ((record.Kind == TRecordKind::Keep && !IsNumber(record.Value)) ||
            (record.Kind == TRecordKind::Check && !IsNumber(record.Path)))
            Refuse(record, QStringLiteral("names no kept file of the operation"));
    }

private:
    // A root may hold the journal (a file edited in the home folder); a change never does.
    void CheckPath(const TJournalRecord& record, const QString& path, bool root) {
        if (!IsNormalPath(path))
            Refuse(record, QStringLiteral("is no full, clean path"));
        if (IsWithin(path, FJournal) || (!root && IsWithin(FJournal, path)))
            Refuse(record, QStringLiteral("names the undo journal's own folder"));
        const QString link = LinkOnTheWay(path);
        if (!link.isEmpty())
            Refuse(record, QStringLiteral("goes through the symbolic link \"%1\"").arg(link));
    }

    // The item went into the "files" folder of a trash the operation declared.
    void CheckMoved(const TJournalRecord& record) {
        CheckPath(record, record.Value, false);
        const QString files = ParentPath(record.Value);
        const QString trash = ParentPath(files);
        if (NameOf(files) != QStringLiteral("files") || !FRoots.contains(trash) || !IsTrashFolder(trash))
            Refuse(record, QStringLiteral("names no place in a trash the operation declared"));
        FMoved = record.Value;
    }

    // The file a move made is the info file the trash keeps of the item moved just before.
    void CheckMade(const TJournalRecord& record) {
        const QString trash = ParentPath(ParentPath(FMoved));
        if (FMoved.isEmpty() ||
            record.Path != trash + QStringLiteral("/info/") + NameOf(FMoved) + QStringLiteral(".trashinfo"))
            Refuse(record, QStringLiteral("is no info file the trash keeps of the item moved"));
    }

    [[noreturn]] void Refuse(const TJournalRecord& record, const QString& reason) const {
        throw EJournalBadNote(
            QStringLiteral("The note \"%1\" of the %2 %3; nothing of the operation is changed")
                .arg(RecordText(record), FOperation, reason));
    }

    QString FJournal;
    QString FOperation;
    QStringList FRoots;
    QSet<QString> FChanged;
    QString FMoved;
};

} // namespace

bool IsChange(TRecordKind kind) {
    return kind == TRecordKind::Folder || kind == TRecordKind::Write || kind == TRecordKind::Keep;
}

void CheckNotes(const std::vector<TJournalRecord>& records, const QString& journalFolder,
                const QString& operation) {
    const bool changes =
        std::any_of(records.begin(), records.end(), [](const TJournalRecord& r) { return IsChange(r.Kind); });
    if (changes && DeclaredRoots(records).isEmpty())
        throw EJournalBadNote(
            QStringLiteral("The %1 declares none of the folders it changed (an older version "
                           "journalled it); nothing of it is changed. Clear the journal")
                .arg(operation));
    if (changes && records.front().Kind != TRecordKind::Operation)
        throw EJournalBadNote(
            QStringLiteral("The %1 does not begin with its operation note; nothing of it is changed")
                .arg(operation));
    TNoteChecker checker(journalFolder, operation);
    for (const TJournalRecord& record : records)
        checker.Check(record);
}

QStringList DeclaredRoots(const std::vector<TJournalRecord>& records) {
    QStringList roots;
    for (const TJournalRecord& record : records) {
        if (record.Kind == TRecordKind::Root && !roots.contains(record.Path))
            roots << record.Path;
    }
    return roots;
}
