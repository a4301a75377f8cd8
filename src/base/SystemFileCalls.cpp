#include "base/SystemFileCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString LastReason() {
    return qt_error_string(errno);
}

// A hidden name beside the target; long names are cut so that the new name stays
// within the system's limit.
QString StemBeside(const QFileInfo& target) {
    return u'.' + target.fileName().left(120) + u'.';
}

QString NameBeside(const QFileInfo& target) {
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    return target.path() + u'/' + StemBeside(target) + random + QStringLiteral(".tmp");
}

} // namespace

QString BesideFilter(const QString& target) {
    QString stem = StemBeside(QFileInfo(target));
    // Wildcard characters in the name match only themselves.
    for (const QChar wildcard : {u'[', u'*', u'?'})
        stem.replace(wildcard, QStringLiteral("[") + wildcard + u']');
    return stem + QStringLiteral("*.tmp");
}

bool IsNameBeside(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-z]{1,13}\\.tmp$"));
    return pattern.match(fileName).hasMatch();
}

void RemoveLeftBeside(const QString& target) {
    const QDir folder = QFileInfo(target).dir();
    for (const QString& name :
         folder.entryList({BesideFilter(target)}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(name));
}

TFileCalls& SystemFileCalls() {
    static TSystemFileCalls calls;
    return calls;
}

QString TSystemFileCalls::CreateBeside(const QString& target, QString& created, qintptr& handle) {
    const QFileInfo info(target);
    for (;;) {
        created = NameBeside(info);
        const int fd =
            ::open(QFile::encodeName(created).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return LastReason();
        struct stat existing;
        // Without the target's permissions the file keeps the usual ones, which loses nothing.
        if (::lstat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
            (void)::fchmod(fd, existing.st_mode & 07777);
        handle = fd;
        return {};
    }
}

QString TSystemFileCalls::Write(qintptr handle, const char* data, qint64 count) {
    while (count > 0) {
        const ssize_t n = ::write(int(handle), data, size_t(std::min<qint64>(count, qint64(1) << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastReason();
        if (n == 0)
            return qt_error_string(EIO);
        data += n;
        count -= n;
    }
    return {};
}

QString TSystemFileCalls::Sync(qintptr handle) {
    return ::fsync(int(handle)) == 0 ? QString() : LastReason();
}

QString TSystemFileCalls::Close(qintptr handle) {
    // On Linux the handle is gone after EINTR as well.
    return ::close(int(handle)) == 0 || errno == EINTR ? QString() : LastReason();
}

QString TSystemFileCalls::Rename(const QString& from, const QString& target) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0)
        return LastReason();
    // The folder's entry is made durable too. The file is in place already, so a failure here
    // only weakens what survives a crash and is not reported.
    const int folder =
        ::open(QFile::encodeName(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        (void)::close(folder);
    }
    return {};
}

QString OpenForAppend(const QString& path, qintptr& handle) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return LastReason();
    handle = fd;
    return {};
}

void TSystemFileCalls::Remove(const QString& path) {
    (void)::unlink(QFile::encodeName(path).constData());
}
