#include "settings/FileKinds.h"

#include "settings/SettingsStore.h"

#include <QFileInfo>

QString ExtensionOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

QString KindOfFile(const TSettingsStore& store, const QString& path) {
    const QString extension = ExtensionOf(path);
    if (extension.isEmpty())
        return KindUnknown;
    return store.ReadString(KindsSection, extension, KindUnknown);
}
