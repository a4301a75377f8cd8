#include "base/InsideFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool Below(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString root = folder.endsWith(u'/') ? folder : folder + u'/';
    return path == folder || path == root.chopped(1) || path.startsWith(root);
}

// The real path where the file or its nearest existing folder is, the rest appended.
QString Resolved(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf(u'/');
        if (cut <= 0)
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        rest = existing.mid(cut) + rest;
        existing.truncate(cut);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

} // namespace

bool IsInsideFolder(const QString& path, const QString& folder) {
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return Below(cleanPath, cleanFolder) || Below(Resolved(path), Resolved(folder));
}
