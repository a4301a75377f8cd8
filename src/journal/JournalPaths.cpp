#include "journal/JournalPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The parts of an absolute path with "." and ".." worked out; ".." at the top stays there,
// as the system treats it.
QStringList CleanParts(const QString& absolute) {
    QStringList parts;
    for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral("."))
            continue;
        if (part == QStringLiteral("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts;
}

QString Joined(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace

QString NormalizedPath(const QString& path) {
    const QString absolute = QDir::isAbsolutePath(path) ? path : QString(QDir::currentPath() + u'/' + path);
    QStringList parts = CleanParts(absolute);
    if (parts.isEmpty())
        return QStringLiteral("/");
    const QString name = parts.takeLast();
    // The folders that exist are resolved; those below them are not there yet.
    QStringList missing;
    for (;;) {
        const QString folder = u'/' + parts.join(u'/');
        if (parts.isEmpty() || QFileInfo(folder).isDir()) {
            const QString resolved = QFileInfo(folder).canonicalFilePath();
            QString result = resolved.isEmpty() ? folder : resolved;
            for (const QString& part : missing)
                result = Joined(result, part);
            return Joined(result, name);
        }
        missing.prepend(parts.takeLast());
    }
}

bool IsNormalPath(const QString& path) {
    if (path == QStringLiteral("/"))
        return true;
    if (!path.startsWith(u'/') || path.endsWith(u'/'))
        return false;
    const QStringList parts = path.mid(1).split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral(".."))
            return false;
    }
    return true;
}

bool IsWithin(const QString& path, const QString& folder) {
    if (folder == QStringLiteral("/"))
        return path.startsWith(u'/');
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == u'/');
}

QString ParentPath(const QString& path) {
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut <= 0 ? QStringLiteral("/") : path.left(cut);
}

QString LinkOnTheWay(const QString& path) {
    for (qsizetype cut = path.indexOf(u'/', 1); cut > 0; cut = path.indexOf(u'/', cut + 1)) {
        const QString folder = path.left(cut);
        if (QFileInfo(folder).isSymLink())
            return folder;
    }
    return {};
}
