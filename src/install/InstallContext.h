#pragma once

#include "install/InstallTarget.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TChangePlan;
class TDBPF2Decoder;
class TFileHashes;
class TInstallQuestions;
class TOperationLog;
class TProgressView;
class TS3PackDecoder;
class TSettingsStore;

// The shared objects the install, uninstall and extract operations work with, and where
// they install to. Every operation leaves both readers closed.
struct TInstallContext {
    TOperationLog& Log;
    TProgressView& Progress;
    TInstallQuestions& Questions;
    TDBPF2Decoder& Package;
    TS3PackDecoder& Bundle;
    // For the kinds of the files in a folder.
    const TSettingsStore& Store;
    // The working folder, ending in "/": its install ledger and its unpacked archives.
    const QString WorkFolder;
    TInstallPlace Place;
    // The files this command installed, each with the file it came from, and the files it
    // passed over because the same content was installed just before.
    QHash<QString, QString> Installed = {};
    QStringList SkippedCopies = {};
    // The changes of this command; a journalled run when none is given.
    std::shared_ptr<TChangePlan> Plan = {};
    // The content hashes of the packages of the folder being gone through.
    TFileHashes* FolderHashes = nullptr;
    // The archives being gone through, the innermost last: the folder each was unpacked into
    // and how the log and the plan name it.
    std::vector<std::pair<QString, QString>> Unpacked = {};
};

// How the log and the plan name a file: "ARCHIVE::PATH" for one unpacked from an archive
// the command goes through (the path inside the archive, with "/"), the path itself
// otherwise.
QString SourceName(const TInstallContext& context, const QString& path);

// The command's plan, a journalled run of the kind unless one was given.
TChangePlan& PlanOf(TInstallContext& context, const QString& kind);
// The same for installing and removing: the plan with the folders those changes lie in
// declared (InstallRoots).
TChangePlan& InstallPlanOf(TInstallContext& context, const QString& kind);
// The folders installs and uninstalls change: the install base folder, the game's Library
// and Worlds folders and the working folder's "data/" with the install ledger.
QStringList InstallRoots(const TInstallContext& context);

// One more file processed, shown in the status bar.
void CountFile(TInstallContext& context);
// Between the files of an operation: lets the window handle its events, and once the user
// asked to stop, logs that the operation stopped here and returns true.
bool StopRequested(TInstallContext& context);

// Logs under source that the file was written.
void LogWritten(TInstallContext& context, const QString& source, const QString& file);
// Removes an installed file and logs under source whether it was there.
void RemoveInstalled(TInstallContext& context, const QString& source, const QString& file);
// Logs how many identical copies the command passed over, when it passed over any.
void LogSkippedCopies(TInstallContext& context);
