#include "dbpf/OtherGames.h"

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
