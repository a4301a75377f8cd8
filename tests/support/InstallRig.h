#pragma once

#include "FakeWinePrefix.h"
#include "ReportRig.h"

#include "install/InstallContext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The application in a temporary working folder, with the game in a fake Wine prefix and
// a folder for the files a test installs from.
class InstallRig {
public:
    explicit InstallRig(const QByteArray& config = {});

    // The operations' context as a command link makes it, from the stored options.
    TInstallContext Context();
    // Starts the log with the command counters, as a command link does.
    void StartCommand();
    // Writes a file into the source folder and returns its path.
    QString Put(const QString& name, const QByteArray& bytes) const;

    // The game's folders, each ending in "/".
    QString GameFolder() const { return Game.Install; }
    QString DocsFolder() const { return Game.Documents; }
    // The install folder the default options choose: the user folder's "Mods/Packages/".
    QString ModsFolder() const { return Game.Documents + QStringLiteral("Mods/Packages/"); }
    QString WorldsFolder() const {
        return Game.Install + QStringLiteral("GameData/Shared/NonPackaged/Worlds/");
    }

    // Every file below the folder, hidden ones too, relative to it and sorted; none when
    // the folder is missing.
    static QStringList FilesBelow(const QString& folder);

    FakeWinePrefix Prefix;
    TGameFolders Game;
    ReportRig Rig;
    QTemporaryDir Source;
};

// The list in sorted order.
QStringList Sorted(QStringList list);

// The content hash of package bytes as installed files are named: sixteen upper-case
// hexadecimal digits.
QString HashName(const QByteArray& package);
