#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

namespace {

const QString FileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString FileManagerObject = QStringLiteral("/org/freedesktop/FileManager1");
// A file manager the bus starts first may take a moment; the window waits no longer.
constexpr int AnswerTimeout = 5000;

QString AbsoluteItem(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString ItemUri(const QString& path) {
    return QUrl::fromLocalFile(AbsoluteItem(path)).toString(QUrl::FullyEncoded);
}

QUrl ItemFolderUrl(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(AbsoluteItem(path)).absolutePath());
}

bool ShowItemInFileManager(const QString& path, const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(FileManagerService, FileManagerObject,
                                                       FileManagerService, QStringLiteral("ShowItems"));
    call << QStringList{ItemUri(path)} << QString();
    return bus.call(call, QDBus::Block, AnswerTimeout).type() == QDBusMessage::ReplyMessage;
}

TShownIn SelectInFileManager(const QString& path, const QDBusConnection& bus, const TOpenFolder& openFolder) {
    if (ShowItemInFileManager(path, bus))
        return TShownIn::FileManager;
    return openFolder(ItemFolderUrl(path)) ? TShownIn::Folder : TShownIn::Nothing;
}
