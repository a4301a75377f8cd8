#include "settings/ShippedData.h"

#include "base/ReplaceFile.h"
#include "base/SystemFileCalls.h"
#include "settings/SettingsErrors.h"
#include "settings/WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QStringList ShippedFolders = {QStringLiteral("data"), QStringLiteral("UI")};

bool HoldsShippedData(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/data")).isDir();
}

// A copy is due when the target is missing, or empty while the shipped file is not (a
// start on a full disk once left such files); any other file may hold the user's edits.
bool NeedsCopy(const QFileInfo& shipped, const QFileInfo& target) {
    if (!target.exists())
        return !target.isSymLink();
    return target.isFile() && !target.isSymLink() && target.size() == 0 && shipped.size() > 0;
}

} // namespace

QString ShippedDataFolder() {
    if (QCoreApplication::instance() != nullptr) {
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/" TARNWICK_INSTALL_DATA_FROM_BIN));
        if (HoldsShippedData(installed))
            return installed;
    }
    const QString source = QStringLiteral(TARNWICK_SOURCE_DATA_DIR);
    return HoldsShippedData(source) ? source : QString();
}

void ProvisionWorkFolder(const QString& shippedFolder, const QString& workFolder) {
    if (!HoldsShippedData(shippedFolder))
        throw EWorkFolderError(
            QStringLiteral("The program's data files are missing (no \"data\" folder in \"%1\")")
                .arg(shippedFolder));
    const QDir shipped(shippedFolder);
    const QDir work(workFolder);
    for (const QString& top : ShippedFolders) {
        QDirIterator files(shipped.filePath(top), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = work.filePath(shipped.relativeFilePath(source));
            RemoveLeftBeside(target);
            if (NeedsCopy(QFileInfo(source), QFileInfo(target))) {
                QDir().mkpath(QFileInfo(target).absolutePath());
                ReplaceFileWithCopy(source, target);
            }
        }
    }
}

void PrepareWorkFolder() {
    const QString work = WorkFolder();
    ProvisionWorkFolder(ShippedDataFolder(), work);
    if (!QDir().mkpath(work + QStringLiteral("data")))
        throw EWorkFolderError(QStringLiteral("The folder \"%1data\" cannot be created").arg(work));
}
