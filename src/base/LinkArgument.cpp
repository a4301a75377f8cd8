#include "base/LinkArgument.h"

#include "base/FileNameBytes.h"

#include <QDir>
#include <QFile>

QString EncodeLinkArgument(const QString& text) {
    const QByteArray bytes = QFile::encodeName(QDir::fromNativeSeparators(text));
    return QString::fromLatin1(bytes.toPercentEncoding());
}

std::optional<QString> DecodeLinkArgument(QStringView encoded) {
    const std::optional<QString> name = DecodedName(QByteArray::fromPercentEncoding(encoded.toUtf8()));
    if (!name)
        return std::nullopt;
    return QDir::toNativeSeparators(*name);
}
