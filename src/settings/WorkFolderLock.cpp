#include "settings/WorkFolderLock.h"

#include "base/ReplaceFile.h"
#include "settings/SettingsErrors.h"
#include "settings/WorkFolder.h"

#include <QDir>
#include <QLockFile>

namespace {

QString Holder(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString program;
    if (!lock.getLockInfo(&pid, &host, &program))
        return QStringLiteral("another run");
    if (program.isEmpty())
        program = QStringLiteral("another run");
    return QStringLiteral("%1 (process %2 on %3)").arg(program, QString::number(pid), host);
}

} // namespace

TWorkFolderLock::TWorkFolderLock(std::chrono::milliseconds wait) {
    const QString folder = WorkFolder();
    if (!QDir().mkpath(folder))
        throw EWorkFolderError(QStringLiteral("The working folder \"%1\" cannot be created").arg(folder));
    FLock = std::make_unique<QLockFile>(folder + QStringLiteral("tarnwick.lock"));
    // Held for as long as a window is open: only a run that has ended leaves a stale lock.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(int(wait.count())))
        return;
    if (FLock->error() == QLockFile::LockFailedError)
        throw EWorkFolderInUse(QStringLiteral("The working folder \"%1\" is in use by %2; try again when it "
                                              "has ended")
                                   .arg(folder, Holder(*FLock)));
    // The lock does not tell why it could not be written (a full disk, no rights); a file
    // written beside it raises with the system's reason, and is removed again.
    TReplaceFile probe(FLock->fileName());
    probe.Write("0", 1);
    probe.Complete();
    throw EWorkFolderError(QStringLiteral("The working folder \"%1\" cannot be locked").arg(folder));
}

TWorkFolderLock::~TWorkFolderLock() = default;
