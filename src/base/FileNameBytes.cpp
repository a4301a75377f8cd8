#include "base/FileNameBytes.h"

#include "base/Format.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The length of the valid UTF-8 sequence at the start of the bytes; 0 when there is none.
qsizetype SequenceLength(const char* bytes, qsizetype size) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (size < length)
        return 0;
    char32_t code = lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool RoundTrips(const QByteArray& name) {
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QString EscapedName(const QByteArray& name) {
    QString out;
    qsizetype at = 0;
    while (at < name.size()) {
        const qsizetype length = SequenceLength(name.constData() + at, name.size() - at);
        if (name[at] == '\\') {
            out += QStringLiteral("\\\\");
            ++at;
        } else if (length == 0) {
            out += Format(QStringLiteral("\\x%.2X"), {unsigned(static_cast<unsigned char>(name[at]))});
            ++at;
        } else {
            out += QString::fromUtf8(name.constData() + at, length);
            at += length;
        }
    }
    return out;
}

QList<QByteArray> UndecodableNamesIn(const QString& folder, bool subFolders) {
    QList<QByteArray> found;
    QList<QByteArray> folders{QFile::encodeName(folder)};
    while (!folders.isEmpty()) {
        const QByteArray at = folders.takeFirst();
        DIR* dir = opendir(at.constData());
        if (!dir)
            continue;
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            const QByteArray path = (at.endsWith('/') ? at : at + '/') + name;
            if (!RoundTrips(name)) {
                found << path;
                continue;
            }
            struct stat info {};
            if (subFolders && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                folders << path;
        }
        closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
}

EUndecodableName UndecodableNameError(const QByteArray& path) {
    return EUndecodableName(
        QStringLiteral("The name \"%1\" is not valid UTF-8, so it cannot be opened under its name; rename it")
            .arg(EscapedName(path)));
}

std::optional<QString> DecodedName(const QByteArray& name) {
    if (!RoundTrips(name))
        return std::nullopt;
    return QFile::decodeName(name);
}
