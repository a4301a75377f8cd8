#include "PackageBuilder.h"

#include "RefPackEncoder.h"

#include <QFile>

namespace {

void PutU32(QByteArray& out, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = char(v >> (8 * i));
}

void AppendU32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(char(v >> (8 * i)));
}

void AppendU16(QByteArray& out, quint16 v) {
    out.append(char(v));
    out.append(char(v >> 8));
}

} // namespace

QByteArray BuildPackage(const std::vector<FixtureEntry>& entries, const FixtureOptions& options) {
    QByteArray out(96, '\0');
    PutU32(out, 0, 0x46504244);
    PutU32(out, 4, options.MajorVersion);
    PutU32(out, 8, options.MinorVersion);
    PutU32(out, 36, quint32(entries.size()));
    PutU32(out, 60, 3);

    QByteArray index;
    AppendU32(index, options.IndexType);
    if (!entries.empty()) {
        const FixtureEntry& first = entries.front();
        if (options.IndexType & 1)
            AppendU32(index, first.Type);
        if (options.IndexType & 2)
            AppendU32(index, first.Group);
        if (options.IndexType & 4)
            AppendU32(index, quint32(first.Instance >> 32));
    }
    QByteArray body;
    const qsizetype dataStart = options.IndexAtEnd ? 96 : 96 + 4 + 12 + qsizetype(entries.size()) * 32;
    for (const FixtureEntry& e : entries) {
        const bool refPack = e.Compress && !e.CompressionMark;
        const QByteArray stored = refPack ? RefPackCompress(e.Data) : e.Data;
        const quint32 offset = quint32(dataStart + body.size());
        body += stored;
        if (!(options.IndexType & 1))
            AppendU32(index, e.Type);
        if (!(options.IndexType & 2))
            AppendU32(index, e.Group);
        if (!(options.IndexType & 4))
            AppendU32(index, quint32(e.Instance >> 32));
        AppendU32(index, quint32(e.Instance));
        AppendU32(index, offset);
        AppendU32(index, quint32(stored.size()) | 0x80000000u);
        AppendU32(index, e.Deleted ? 0xFFFFFFFFu : quint32(e.Data.size()));
        AppendU16(index, e.CompressionMark ? e.CompressionMark : refPack ? 0xFFFF : 0);
        AppendU16(index, e.Marker);
    }
    if (options.IndexAtEnd) {
        PutU32(out, 64, quint32(96 + body.size()));
        out += body;
        out += index;
    } else {
        // The index straight after the header, padded to the room reserved for it.
        index.resize(dataStart - 96, '\0');
        PutU32(out, 64, 96);
        out += index;
        out += body;
    }
    PutU32(out, 44, quint32(index.size()));
    return out;
}

bool WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
