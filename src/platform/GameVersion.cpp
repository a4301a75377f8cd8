#include "platform/GameVersion.h"

#include "platform/CaseInsensitivePath.h"

#include <QFile>
#include <QList>

namespace {

constexpr qint64 MostSkuBytes = 64 * 1024;

} // namespace

TGameVersion ParseSkuVersion(const QByteArray& text) {
    for (QByteArrayView line : text.split('\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.first(equals).trimmed().compare("GameVersion", Qt::CaseInsensitive) != 0)
            continue;
        const QString value = QString::fromLatin1(line.sliced(equals + 1).trimmed());
        qsizetype end = 0;
        const QVersionNumber version = QVersionNumber::fromString(value, &end);
        if (!version.isNull() && end == value.size())
            return {version, value};
    }
    return {};
}

TGameVersion ReadSkuVersion(const QString& gameFolder) {
    if (gameFolder.isEmpty())
        return {};
    QFile file(JoinCaseInsensitive(
        gameFolder, {QStringLiteral("Game"), QStringLiteral("Bin"), QStringLiteral("skuversion.txt")}));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MostSkuBytes)
        return {};
    return ParseSkuVersion(file.read(MostSkuBytes));
}
