#include "install/UnpackedArchives.h"

#include "base/Format.h"

#include <QDir>
#include <QFileInfo>

QString UnpackRowFolder(const QString& tempFolder, int row) {
    return QDir(tempFolder).filePath(Format(QStringLiteral("%.4X"), {row}));
}

QString UnpackFolder(const QString& tempFolder, int row, const QString& archive) {
    return UnpackRowFolder(tempFolder, row) + u'/' + QFileInfo(archive).fileName();
}
