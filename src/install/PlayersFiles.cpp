#include "install/PlayersFiles.h"

#include "base/InsideFolder.h"
#include "install/InstallErrors.h"

#include <QDir>

bool IsPlayersFile(const QString& path, const QString& workFolder) {
    return !IsInsideFolder(path, workFolder);
}

void CheckPlayersFile(const QString& path, const QString& workFolder) {
    if (!IsPlayersFile(path, workFolder))
        throw EEditWorkingCopy(
            QStringLiteral("\"%1\" is the program's own copy in its working folder (an unpacked archive's "
                           "file); edit the file you keep instead")
                .arg(QDir::toNativeSeparators(path)));
}
