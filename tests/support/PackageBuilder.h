#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes package bytes by hand, independently of the program's own writer, so that tests
// can give the reader exactly the layout they want (index types, deleted entries, odd sizes).
struct FixtureEntry {
    quint32 Type = 0;
    quint32 Group = 0;
    quint64 Instance = 0;
    QByteArray Data;
    bool Compress = false;
    bool Deleted = false;
    quint16 Marker = 1;
    // Written as the compression mark instead of the one Compress gives when not 0; the
    // data is stored as given (another game's zlib mark 0x5A42, for example).
    quint16 CompressionMark = 0;
};

struct FixtureOptions {
    // Bits 0 to 2 share Type, Group and InstanceHi; the first entry gives the shared values.
    quint32 IndexType = 0;
    quint32 MajorVersion = 2;
    quint32 MinorVersion = 0;
    bool IndexAtEnd = true;
};

QByteArray BuildPackage(const std::vector<FixtureEntry>& entries, const FixtureOptions& options = {});
// Writes bytes to a file; returns false when it cannot.
bool WriteFile(const QString& fileName, const QByteArray& bytes);
QByteArray ReadFile(const QString& fileName);
