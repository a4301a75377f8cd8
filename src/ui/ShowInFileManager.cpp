#include "ui/ShowInFileManager.h"

#include "app/Application.h"
#include "app/FileManagerCommand.h"

#include <QDBusConnection>
#include <QDesktopServices>

void ShowInFileManager(TApplication& app, const QString& path) {
    const QDBusConnection bus =
        TFileManagerHooks::BusAddress.isEmpty()
            ? QDBusConnection::sessionBus()
            : QDBusConnection::connectToBus(TFileManagerHooks::BusAddress, TFileManagerHooks::BusAddress);
    const TOpenFolder openFolder = TFileManagerHooks::OpenFolder
                                       ? TFileManagerHooks::OpenFolder
                                       : [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
    SelectInFileManagerCommand(path, bus, openFolder, app.Locale, app.OperationLog);
}
