#include "dbpf/OtherGames.h"

#include "base/Format.h"
#include "base/Stream.h"
#include "dbpf/DBPF2Decoder.h"

bool IsOtherGamePackage(const TDBPF2Decoder& package) {
    if (package.PackageHeader[TDBPF2Header::MinorVersion] == 1)
        return true;
    for (int i = 0; i < package.Count(); ++i) {
        if (package.Item(i).Compressed == ZlibCompression)
            return true;
    }
    return false;
}

QString OldHeaderVersion(TStream& stream) {
    QString version;
    if (stream.Size() >= TDBPF2Header::Size) {
        TDBPF2Header header;
        stream.SetPosition(0);
        stream.ReadBuffer(header.Words.data(), TDBPF2Header::Size);
        if (header[TDBPF2Header::Magic] == TDBPF2Header::MagicDBPF && header[TDBPF2Header::MajorVersion] == 1)
            version = Format(QStringLiteral("%d.%d"),
                             {header[TDBPF2Header::MajorVersion], header[TDBPF2Header::MinorVersion]});
    }
    stream.SetPosition(0);
    return version;
}
