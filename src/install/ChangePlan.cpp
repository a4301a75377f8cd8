#include "install/ChangePlan.h"

#include "base/Exceptions.h"
#include "install/TargetFiles.h"
#include "journal/JournalOperation.h"

#include <QDir>
#include <QFileInfo>

TChangePlan::TChangePlan(const QString& workFolder, bool preview)
    : FWorkFolder(workFolder), FPreview(preview) {}

TChangePlan::~TChangePlan() {
    try {
        Finish();
    } catch (const Exception&) {
        // The operation stays unfinished and is rolled back at the next start.
    }
}

void TChangePlan::SetKind(const QString& kind) {
    if (FKind.isEmpty())
        FKind = kind;
}

void TChangePlan::AddRoot(const QString& folder) {
    if (FPreview || folder.isEmpty() || FRoots.contains(folder))
        return;
    FRoots << folder;
    if (FJournal)
        FJournal->DeclareRoot(folder);
}

TJournalOperation& TChangePlan::Journal() {
    if (!FJournal) {
        FJournal = std::make_unique<TJournalOperation>(FWorkFolder + QStringLiteral("journal/"),
                                                       FKind.isEmpty() ? QStringLiteral("install") : FKind);
        for (const QString& root : FRoots)
            FJournal->DeclareRoot(root);
    }
    return *FJournal;
}

bool TChangePlan::Exists(const QString& path) const {
    const auto noted = FExists.constFind(QDir::cleanPath(path));
    return noted != FExists.cend() ? *noted : QFileInfo::exists(path);
}

void TChangePlan::MakeFolder(const QString& folder) {
    if (!FPreview)
        Journal().MakeFolder(folder);
}

void TChangePlan::MakeFolderOf(const QString& path) {
    MakeFolder(QFileInfo(path).path());
}

void TChangePlan::Note(TChangeKind kind, const QString& target, const QString& source, const QString& note) {
    FChanges.push_back({kind, target, source, note});
    FExists.insert(QDir::cleanPath(target), kind != TChangeKind::Remove);
}

void TChangePlan::Change(const QStringList& targets, const std::function<void()>& change) {
    Journal().Change(targets, change);
}

void TChangePlan::Write(const QString& target, const QString& source, const std::function<void()>& write,
                        const QString& note) {
    const TChangeKind kind = Exists(target) ? TChangeKind::Replace : TChangeKind::Write;
    if (!FPreview)
        Change({target}, write);
    Note(kind, target, source, note);
}

void TChangePlan::WritePair(const QString& first, const QString& second, const QString& source,
                            const std::function<void()>& write) {
    const TChangeKind firstKind = Exists(first) ? TChangeKind::Replace : TChangeKind::Write;
    const TChangeKind secondKind = Exists(second) ? TChangeKind::Replace : TChangeKind::Write;
    if (!FPreview)
        Change({first, second}, write);
    Note(firstKind, first, source);
    Note(secondKind, second, source);
}

void TChangePlan::Remove(const QString& target) {
    if (!Exists(target))
        return;
    if (!FPreview)
        Change({target}, [&] { DeleteTarget(target); });
    Note(TChangeKind::Remove, target, {});
}

void TChangePlan::Skip(const QString& source, const QString& reason) {
    FChanges.push_back({TChangeKind::Skip, {}, source, reason});
}

TInstallLedger& TChangePlan::Ledger() {
    if (!FLedger)
        FLedger.emplace(FWorkFolder);
    return *FLedger;
}

void TChangePlan::SaveLedger() {
    if (FPreview || !FLedger)
        return;
    const QString file = FLedger->FileName();
    Journal().MakeFolder(QFileInfo(file).path());
    Change({file}, [this] { FLedger->Save(); });
}

void TChangePlan::Finish() {
    if (FJournal)
        FJournal->Commit();
}

QString ChangeLine(const TPlannedChange& change) {
    const QString note = change.Reason.isEmpty() ? QString() : u'\t' + change.Reason;
    switch (change.Kind) {
    case TChangeKind::Write:
        return QStringLiteral("write\t%1\t%2").arg(change.Target, change.Source) + note;
    case TChangeKind::Replace:
        return QStringLiteral("replace\t%1\t%2").arg(change.Target, change.Source) + note;
    case TChangeKind::Remove:
        return QStringLiteral("remove\t%1").arg(change.Target);
    case TChangeKind::Skip:
        return QStringLiteral("skip\t%1\t%2").arg(change.Source, change.Reason);
    }
    return {};
}
