#include "journal/RollBack.h"

#include "base/SystemFileCalls.h"
#include "journal/JournalErrors.h"
#include "journal/JournalOperation.h"
#include "journal/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <functional>
#include <optional>

namespace {

bool IsOutcome(TRecordKind kind) {
    return kind == TRecordKind::Done || kind == TRecordKind::Back;
}

// Of a write or keep record: what its path held once the change completed or was taken back,
// nothing for a change that did not complete; and the seal of the new file noted ready.
struct TChangeNotes {
    std::optional<QString> Outcome;
    QString Ready;
};

std::vector<TChangeNotes> Outcomes(const std::vector<TJournalRecord>& records) {
    std::vector<TChangeNotes> outcomes(records.size());
    QHash<QString, size_t> pending;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        if (record.Kind == TRecordKind::Write || record.Kind == TRecordKind::Keep) {
            pending.insert(record.Path, i);
            continue;
        }
        const auto change = pending.constFind(record.Path);
        if (change == pending.cend())
            continue;
        if (record.Kind == TRecordKind::Ready) {
            outcomes[*change].Ready = record.Value;
        } else if (IsOutcome(record.Kind)) {
            outcomes[*change].Outcome = record.Value;
            pending.erase(change);
        }
    }
    return outcomes;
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
    if (!QFile::remove(path))
        throw EJournalError(QStringLiteral("Cannot remove \"%1\"").arg(path));
}

[[noreturn]] void Changed(const QString& path) {
    throw EJournalChangedFile(
        QStringLiteral("\"%1\" changed after the operation; nothing of it is undone").arg(path));
}

bool IsFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

class TReversal {
public:
    TReversal(const QString& operationFolder, const std::vector<TJournalRecord>& records,
              const TRollBackOptions& options)
        : FKept(operationFolder + QStringLiteral("kept/")), FRecords(records), FOptions(options),
          FOutcomes(Outcomes(records)), FPassed(options.Keep) {}

    TRollBackOutcome Run() {
        for (size_t i = FRecords.size(); i-- > 0;) {
            const TJournalRecord& record = FRecords[i];
            const bool open = (record.Kind == TRecordKind::Write || record.Kind == TRecordKind::Keep) &&
                              !FOutcomes[i].Outcome;
            if ((FOptions.OpenOnly && !open) || FPassed.contains(record.Path))
                continue;
            if (open)
                RemoveLeftBeside(record.Path);
            switch (record.Kind) {
            case TRecordKind::Write:
                UndoWrite(record.Path, FOutcomes[i]);
                break;
            case TRecordKind::Keep:
                UndoKeep(record.Path, FKept + record.Value, FOutcomes[i]);
                break;
            case TRecordKind::Folder:
                RemoveFolder(record.Path);
                break;
            default:
                break;
            }
        }
        RemoveMovedCopies();
        return FOutcome;
    }

private:
    // Makes the change at the path, noted in the operation that records the reversal.
    void Change(const QString& path, const std::function<void()>& change) {
        if (FOptions.Record)
            FOptions.Record->Before(path);
        change();
        if (FOptions.Record)
            FOptions.Record->After(path);
    }

    void Leave(const QString& path) {
        FPassed.insert(path);
        FOutcome.Left << path;
    }

    // Whether what a change that did not complete left at the path is the operation's: the new
    // file it noted ready, or anything when these are the records of this run.
    bool Own(const QString& path, const TChangeNotes& notes) const {
        return FOptions.OpenOnly || (!notes.Ready.isEmpty() && AsNoted(path, notes.Ready));
    }

    void UndoWrite(const QString& path, const TChangeNotes& notes) {
        // A folder is never removed for a write; a folder made is removed by its own note.
        if (!Occupied(path) || IsFolder(path))
            return;
        if (!notes.Outcome) {
            if (Own(path, notes))
                Change(path, [&] { RemoveWritten(path); });
            else
                Leave(path);
            return;
        }
        if (!AsNoted(path, *notes.Outcome))
            Changed(path);
        Change(path, [&] { RemoveWritten(path); });
    }

    void UndoKeep(const QString& path, const QString& kept, const TChangeNotes& notes) {
        if (!Occupied(kept))
            return;
        if (SameItem(kept, path)) {
            DropKept(kept);
            return;
        }
        if (!notes.Outcome) {
            if (!Occupied(path) || Own(path, notes)) {
                Change(path, [&] { PutBack(kept, path); });
            } else {
                Leave(path);
                FOutcome.KeptStays = true;
            }
            return;
        }
        // A folder in the place of a kept file is no state the journal notes of it.
        if (IsFolder(path) || !AsNoted(path, *notes.Outcome))
            Changed(path);
        Change(path, [&] { PutBack(kept, path); });
    }

    void RemoveFolder(const QString& path) {
        if (!IsFolder(path) ||
            !QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return;
        if (!FOptions.Record) {
            QDir().rmdir(path);
            return;
        }
        FOptions.Record->BeforeRemoval(path);
        FOptions.Record->After(path);
    }

    // Once an item moved away whole is at its path again as it was kept, its moved copy and
    // the files the move made beside it are removed, each only while it is as the operation
    // noted it. One that cannot be removed stays.
    void RemoveMovedCopies() {
        QHash<QString, size_t> keepOf;
        QHash<QString, QString> sealOf;
        bool removing = false;
        for (size_t i = 0; i < FRecords.size(); ++i) {
            const TJournalRecord& record = FRecords[i];
            switch (record.Kind) {
            case TRecordKind::Keep:
                keepOf.insert(record.Path, i);
                break;
            case TRecordKind::Check:
                // The seal of the item as it was kept; later ones say it went back.
                if (!sealOf.contains(record.Path))
                    sealOf.insert(record.Path, record.Value);
                break;
            case TRecordKind::Moved:
                removing = MovedCopyRemoved(record, keepOf, sealOf);
                break;
            case TRecordKind::Made:
                if (removing && KeptSeal(record.Path) == record.Value)
                    RemovedIfPossible(record.Path);
                break;
            default:
                break;
            }
        }
    }

    bool MovedCopyRemoved(const TJournalRecord& moved, const QHash<QString, size_t>& keepOf,
                          const QHash<QString, QString>& sealOf) const {
        const auto keep = keepOf.constFind(moved.Path);
        if (keep == keepOf.cend() || FPassed.contains(moved.Path) ||
            (FOptions.OpenOnly && FOutcomes[*keep].Outcome))
            return false;
        const QString seal = sealOf.value(FRecords[*keep].Value);
        return !seal.isEmpty() && seal != QStringLiteral("-") && KeptSeal(moved.Path) == seal &&
               KeptSeal(moved.Value) == seal && RemovedIfPossible(moved.Value);
    }

    const QString FKept;
    const std::vector<TJournalRecord>& FRecords;
    const TRollBackOptions& FOptions;
    const std::vector<TChangeNotes> FOutcomes;
    QSet<QString> FPassed;
    TRollBackOutcome FOutcome;
};

// What the path held before the operation, as a note: nothing before a first write, the
// seal of the copy kept before a first keep; empty when the journal does not say.
QString StateBefore(const std::vector<TJournalRecord>& records, const TJournalRecord& first) {
    if (first.Kind == TRecordKind::Write)
        return QStringLiteral("-");
    for (const TJournalRecord& record : records) {
        if (record.Kind == TRecordKind::Check && record.Path == first.Value)
            return record.Value;
    }
    return {};
}

} // namespace

TRollBackOutcome RollBack(const QString& operationFolder, const std::vector<TJournalRecord>& records,
                          const TRollBackOptions& options) {
    return TReversal(operationFolder, records, options).Run();
}

QStringList ChangedSince(const std::vector<TJournalRecord>& records, bool resumed) {
    const std::vector<TChangeNotes> outcomes = Outcomes(records);
    // For each path: its first change, its last one, and every state the journal noted.
    struct TPathNotes {
        size_t First = 0;
        size_t Last = 0;
        QStringList States;
    };
    QHash<QString, TPathNotes> paths;
    QStringList order;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        if (record.Kind != TRecordKind::Write && record.Kind != TRecordKind::Keep)
            continue;
        if (!paths.contains(record.Path)) {
            order << record.Path;
            paths.insert(record.Path, {i, i, {}});
        }
        TPathNotes& notes = paths[record.Path];
        notes.Last = i;
        if (outcomes[i].Outcome)
            notes.States << *outcomes[i].Outcome;
    }
    QStringList changed;
    for (const QString& path : order) {
        TPathNotes& notes = paths[path];
        const TJournalRecord& last = records[notes.Last];
        const std::optional<QString>& outcome = outcomes[notes.Last].Outcome;
        if (!outcome)
            continue;
        bool known = false;
        if (resumed) {
            notes.States << StateBefore(records, records[notes.First]);
            known = std::any_of(notes.States.begin(), notes.States.end(), [&](const QString& state) {
                return !state.isEmpty() && AsNoted(path, state);
            });
        } else {
            known = AsNoted(path, *outcome) && !(last.Kind == TRecordKind::Keep && IsFolder(path));
        }
        if (!known)
            changed << path;
    }
    return changed;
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
    const std::vector<TChangeNotes> outcomes = Outcomes(records);
    QStringList names;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Kind == TRecordKind::Keep && !outcomes[i].Outcome)
            names << records[i].Value;
    }
    return names;
}

QStringList OpenChanges(const std::vector<TJournalRecord>& records) {
    const std::vector<TChangeNotes> outcomes = Outcomes(records);
    QStringList files;
    QSet<QString> seen;
    for (size_t i = 0; i < records.size(); ++i) {
        const TJournalRecord& record = records[i];
        if ((record.Kind == TRecordKind::Write || record.Kind == TRecordKind::Keep) && !outcomes[i].Outcome &&
            !seen.contains(record.Path)) {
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
