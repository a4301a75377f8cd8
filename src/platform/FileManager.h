#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QDBusConnection;

// Opens a folder with the desktop's default program; false when nothing took it.
using TOpenFolder = std::function<bool(const QUrl& folder)>;

// Where an item was shown.
enum class TShownIn { FileManager, Folder, Nothing };

// The item's file URL as file managers take it: absolute, percent-encoded.
QString ItemUri(const QString& path);
// The folder that holds the item; a folder is shown from its parent, "/" as itself.
QUrl ItemFolderUrl(const QString& path);

// Asks the file manager on the bus (org.freedesktop.FileManager1.ShowItems) to show the
// item selected. False when none answered: no bus, no such service, an error, or no answer
// within a few seconds.
bool ShowItemInFileManager(const QString& path, const QDBusConnection& bus);

// Shows the item in the file manager, or else has openFolder open the folder that holds it.
TShownIn SelectInFileManager(const QString& path, const QDBusConnection& bus, const TOpenFolder& openFolder);
