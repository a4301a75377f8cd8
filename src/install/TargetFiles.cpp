#include "install/TargetFiles.h"

#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "base/ReplaceFile.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallErrors.h"

#include <QDir>
#include <QFileInfo>

QString KnownPath(const QString& path) {
    if (path.isEmpty())
        throw EInstallFolderUnknown(
            QStringLiteral("The folder to install into is not known: the game was not "
                           "found and no install folder is chosen"));
    if (QDir::isRelativePath(path))
        throw EInstallFolderUnknown(QStringLiteral("The install path \"%1\" is not a full path").arg(path));
    return path;
}

QString KnownFolder(const QString& folder) {
    const QString known = KnownPath(folder);
    return known.endsWith(u'/') ? known : known + u'/';
}

void EnsureFolderOf(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
}

void DeleteTarget(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.remove())
        throw EInstallDeleteError(
            QStringLiteral("\"%1\" cannot be deleted: %2").arg(path, file.errorString()));
}

void SaveOpenPackage(TDBPF2Decoder& package, const QString& fileName) {
    TStream& content = *package.Stream;
    TSaveFileStream file(fileName);
    // The header the reader holds, then the rest as it stands; the package may be read-only.
    file.WriteBuffer(package.PackageHeader.Words.data(), TDBPF2Header::Size);
    content.SetPosition(TDBPF2Header::Size);
    file.CopyFrom(content, content.Size() - TDBPF2Header::Size);
    file.Commit();
}

void SaveFilePair(const TMemoryStream& first, const QString& firstName, const TMemoryStream& second,
                  const QString& secondName) {
    TReplaceFile firstFile(firstName);
    TReplaceFile secondFile(secondName);
    firstFile.Write(first.Memory(), first.Size());
    secondFile.Write(second.Memory(), second.Size());
    firstFile.Complete();
    secondFile.Complete();
    firstFile.Commit();
    secondFile.Commit();
}
