#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<TTrashedItem> MoveItemToTrash(const QString& path) {
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return std::nullopt;
    TTrashedItem item{QDir::cleanPath(QFileInfo(inTrash).absoluteFilePath()), {}};
    const QFileInfo moved(item.File);
    QDir trash = moved.dir();
    const QString info =
        trash.cdUp()
            ? trash.filePath(QStringLiteral("info/") + moved.fileName() + QStringLiteral(".trashinfo"))
            : QString();
    if (!info.isEmpty() && QFileInfo(info).isFile())
        item.Info = info;
    return item;
}
