#include "settings/WorkFolderLock.h"

#include "base/ReplaceFile.h"
#include "settings/SettingsErrors.h"
#include "settings/WorkFolder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace {

using std::chrono::milliseconds;

// Runs that wait pause between tries for a random time in this range, so that runs started
// together do not try in step.
constexpr int ShortestPause = 5;
constexpr int LongestPause = 60;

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

// What tells one holding of the lock from the next: the lock file's text and time, empty
// while there is none.
QByteArray Holding(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096) + QByteArray::number(QFileInfo(file).lastModified().toMSecsSinceEpoch());
}

// Tries until the lock is taken or one holding has lasted the whole wait; each time the
// lock changes hands the wait begins anew.
bool TakeInTurn(QLockFile& lock, milliseconds wait) {
    QDeadlineTimer deadline(wait);
    QByteArray holding = Holding(lock.fileName());
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        const QByteArray now = Holding(lock.fileName());
        if (now != holding) {
            holding = now;
            deadline.setRemainingTime(wait);
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const qint64 pause = QRandomGenerator::global()->bounded(ShortestPause, LongestPause + 1);
        QThread::msleep(quint64(std::min(pause, left)));
    }
}

} // namespace

TWorkFolderLock::TWorkFolderLock(milliseconds wait) {
    const QString folder = WorkFolder();
    if (!QDir().mkpath(folder))
        throw EWorkFolderError(QStringLiteral("The working folder \"%1\" cannot be created").arg(folder));
    FLock = std::make_unique<QLockFile>(folder + QStringLiteral("tarnwick.lock"));
    // Held for as long as a window is open: only a run that has ended leaves a stale lock.
    FLock->setStaleLockTime(0);
    if (TakeInTurn(*FLock, wait))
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
