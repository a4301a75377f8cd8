#include "install/UnpackedArchives.h"

#include "base/Format.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QDir::Filters Folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;

} // namespace

QString UnpackRowFolder(const QString& tempFolder, int row) {
    return QDir(tempFolder).filePath(Format(QStringLiteral("%.4X"), {row}));
}

QString UnpackFolder(const QString& tempFolder, int row, const QString& archive) {
    return UnpackRowFolder(tempFolder, row) + u'/' + QFileInfo(archive).fileName();
}

QStringList UnpackedArchiveFolders(const QString& tempFolder) {
    QStringList folders;
    const QDir temp(tempFolder);
    for (const QString& row : temp.entryList(Folders, QDir::Name)) {
        const QDir rowFolder(temp.filePath(row));
        for (const QString& archive : rowFolder.entryList(Folders, QDir::Name))
            folders << rowFolder.filePath(archive);
    }
    return folders;
}
