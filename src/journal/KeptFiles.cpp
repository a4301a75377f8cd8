#include "journal/KeptFiles.h"

#include "base/ReplaceFile.h"
#include "journal/JournalErrors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void Fail(const QString& what, const QString& path, const std::error_code& error) {
    throw EJournalError(
        QStringLiteral("%1 \"%2\": %3").arg(what, path, QString::fromStdString(error.message())));
}

QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Copies one file, link or folder tree; every file is synced before it takes its name.
void CopyTree(const QString& from, const QString& to) {
    const QFileInfo info(from);
    std::error_code error;
    if (info.isSymLink()) {
        std::filesystem::copy_symlink(FsPath(from), FsPath(to), error);
        if (error)
            Fail(QStringLiteral("Cannot copy the link"), from, error);
    } else if (info.isDir()) {
        if (!QDir().mkpath(to))
            throw EJournalError(QStringLiteral("Cannot make the folder \"%1\"").arg(to));
        for (const QString& name : EntriesOf(from))
            CopyTree(QDir(from).filePath(name), to + u'/' + name);
    } else {
        ReplaceFileWithCopy(from, to);
    }
}

// Renames, or copies and removes the original when the two places are on different file systems.
void Move(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(FsPath(from), FsPath(to), error);
    if (!error)
        return;
    if (error != std::errc::cross_device_link)
        Fail(QStringLiteral("Cannot move"), from, error);
    CopyTree(from, to);
    RemoveTree(from);
}

} // namespace

QString FileDigest(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // The target as the link holds it, so that a link reads the same wherever its folder is.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(FsPath(path), error);
        return QStringLiteral("link:") + (error ? info.symLinkTarget() : QFile::decodeName(target.c_str()));
    }
    if (info.isDir())
        return QStringLiteral("folder");
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("-");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QString KeptSeal(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return FileDigest(path);
    QString digest;
    if (info.isDir()) {
        QStringList names;
        QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            names << entries.next().mid(path.size());
        names.sort();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& name : names)
            hash.addData((name + u'\t' + FileDigest(path + name) + u'\n').toUtf8());
        digest = QString::fromLatin1(hash.result().toHex());
    } else {
        digest = FileDigest(path);
    }
    return QString::number(SizeBelow(path)) + u':' + digest;
}

QString ContentNote(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() ? QStringLiteral("folder") : KeptSeal(path);
}

bool AsNoted(const QString& path, const QString& note) {
    const QFileInfo info(path);
    if (note == QStringLiteral("-"))
        return !Occupied(path);
    if (note.startsWith(QStringLiteral("link:")))
        return info.isSymLink() && FileDigest(path) == note;
    if (info.isSymLink())
        return false;
    if (note == QStringLiteral("folder"))
        return info.isDir();
    const qsizetype colon = note.indexOf(u':');
    bool sized = colon > 0;
    const qint64 size = sized ? note.left(colon).toLongLong(&sized) : -1;
    const QString digest = note.mid(colon + 1);
    const bool hex = digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](QChar c) {
                         return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                     });
    if (!sized || size < 0 || !hex)
        return false;
    // The size is compared first: a file of another size is not read, and only files are.
    if (info.isFile())
        return info.size() == size && FileDigest(path) == digest;
    return info.isDir() && KeptSeal(path) == note;
}

bool Occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void KeepFile(const QString& path, const QString& kept) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().mkpath(kept))
            throw EJournalError(QStringLiteral("Cannot make the folder \"%1\"").arg(kept));
        for (const QString& name : EntriesOf(path))
            KeepFile(QDir(path).filePath(name), kept + u'/' + name);
        return;
    }
    std::error_code error;
    std::filesystem::create_hard_link(FsPath(path), FsPath(kept), error);
    if (error)
        CopyTree(path, kept);
}

void RemoveTree(const QString& path) {
    std::error_code error;
    std::filesystem::remove_all(FsPath(path), error);
    if (error)
        Fail(QStringLiteral("Cannot remove"), path, error);
}

void MoveAside(const QString& path, const QString& kept) {
    Move(path, kept);
}

bool SameItem(const QString& kept, const QString& path) {
    std::error_code error;
    return Occupied(path) && Occupied(kept) &&
           std::filesystem::equivalent(FsPath(kept), FsPath(path), error) && !error;
}

void DropKept(const QString& kept) {
    RemoveTree(kept);
}

void PutBack(const QString& kept, const QString& path) {
    if (SameItem(kept, path)) {
        RemoveTree(kept);
        return;
    }
    QDir().mkpath(QFileInfo(path).path());
    const QFileInfo there(path);
    // A folder or link left at the place is the operation's own, unless it is the kept one
    // still (a move that did not happen); a file is replaced by the rename.
    if (there.isDir() && !there.isSymLink()) {
        if (KeptSeal(path) == KeptSeal(kept)) {
            RemoveTree(kept);
            return;
        }
        RemoveTree(path);
    }
    Move(kept, path);
}

qint64 SizeBelow(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return info.isSymLink() ? 0 : info.size();
    qint64 size = 0;
    QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        size += files.nextFileInfo().size();
    return size;
}
