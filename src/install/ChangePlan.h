#pragma once

#include "install/InstallLedger.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TJournalOperation;

enum class TChangeKind { Write, Replace, Remove, Skip };

// One change to the player's files, or a file passed over and why. A write or replace may
// carry a note on where the file goes.
struct TPlannedChange {
    TChangeKind Kind;
    QString Target;
    QString Source;
    QString Reason;

    bool operator==(const TPlannedChange&) const = default;
};

// The changes one command makes to the player's files, in order. The operations decide
// every change through it, so a preview and a run cannot disagree: a preview only notes
// each change and answers Exists as if it were made; a run makes it through the undo
// journal of the working folder, which keeps what it replaces or removes.
class TChangePlan {
public:
    // A run journalled in the working folder (ending in "/"), or a preview.
    TChangePlan(const QString& workFolder, bool preview);
    TChangePlan(const TChangePlan&) = delete;
    TChangePlan& operator=(const TChangePlan&) = delete;
    // Finishes the journal's operation.
    ~TChangePlan();

    bool Preview() const { return FPreview; }
    // The operation's name in the journal; empty before the first SetKind.
    const QString& Kind() const { return FKind; }
    // The operation's name in the journal; the first one given holds.
    void SetKind(const QString& kind);

    // Declares a folder the changes lie in (TJournalOperation::DeclareRoot): a run refuses a
    // change outside the folders declared, and so do undo and the start-up rollback. An
    // empty one, of a folder not known, is passed over.
    void AddRoot(const QString& folder);

    // Whether a file is at the path, after the changes so far.
    bool Exists(const QString& path) const;
    // Makes the folder, or the folder of the file, with its missing parents.
    void MakeFolder(const QString& folder);
    void MakeFolderOf(const QString& path);
    // Puts a file at the target from source; write writes it there in a run. The note, when
    // given, says why the file goes there.
    void Write(const QString& target, const QString& source, const std::function<void()>& write,
               const QString& note = {});
    // Two files written together; neither is changed unless both are written.
    void WritePair(const QString& first, const QString& second, const QString& source,
                   const std::function<void()>& write);
    // Removes the file at the target; nothing when no file is there.
    void Remove(const QString& target);
    // Notes that source is passed over, and why.
    void Skip(const QString& source, const QString& reason);

    // The install ledger as the changes so far left it; SaveLedger writes it in a run.
    TInstallLedger& Ledger();
    void SaveLedger();

    const std::vector<TPlannedChange>& Changes() const { return FChanges; }
    // Ends the journal's operation: what an unfinished change moved aside is put back.
    void Finish();

private:
    TJournalOperation& Journal();
    void Note(TChangeKind kind, const QString& target, const QString& source, const QString& note = {});
    void Change(const QStringList& targets, const std::function<void()>& change);

    QString FWorkFolder;
    bool FPreview;
    QString FKind;
    QStringList FRoots;
    QHash<QString, bool> FExists;
    std::vector<TPlannedChange> FChanges;
    std::unique_ptr<TJournalOperation> FJournal;
    std::optional<TInstallLedger> FLedger;
};

// The change as the preview prints it: "write", "replace", "remove" or "skip" and its
// fields, separated by tabs; a write's or replace's note is a last field.
QString ChangeLine(const TPlannedChange& change);
