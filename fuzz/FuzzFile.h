#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Writes the input to a file of the given name in a folder of this process, for the
// readers that take a file name; returns its path.
inline QString WriteFuzzFile(const uint8_t* data, size_t size, const QString& name) {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tarnwick-fuzz-XXXXXX"));
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
