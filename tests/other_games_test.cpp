#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/OtherGames.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray PackageOfVersion(quint32 major, quint32 minor) {
    FixtureOptions options;
    options.MajorVersion = major;
    options.MinorVersion = minor;
    return BuildPackage({{0x12345678, 0, 1, "data"}}, options);
}

TEST(OldHeaderVersion, NamesTheVersionOfAPackageWithTheOldHeaderOnly) {
    QByteArray otherMagic = PackageOfVersion(1, 1);
    otherMagic[0] = 'X';
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Version;
    } cases[] = {
        {"version 1.1", PackageOfVersion(1, 1), QStringLiteral("1.1")},
        {"version 1.0", PackageOfVersion(1, 0), QStringLiteral("1.0")},
        {"header alone", PackageOfVersion(1, 1).left(TDBPF2Header::Size), QStringLiteral("1.1")},
        {"version 2.0", PackageOfVersion(2, 0), QString()},
        {"version 2.1", PackageOfVersion(2, 1), QString()},
        {"version 3.0", PackageOfVersion(3, 0), QString()},
        {"no DBPF mark", otherMagic, QString()},
        {"shorter than a header", PackageOfVersion(1, 1).left(TDBPF2Header::Size - 1), QString()},
        {"empty", QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Bytes);
        stream.SetPosition(stream.Size());
        EXPECT_EQ(OldHeaderVersion(stream), c.Version);
        EXPECT_EQ(stream.Position(), 0);
    }
}

} // namespace
