#include "install/WorldFiles.h"

#include "base/BorrowedStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/TargetFiles.h"
#include "resources/StringTable.h"

#include <memory>

QString WorldName(const QString& packedName) {
    qsizetype cut = -1;
    for (QChar separator : {u'\\', u'/', u':'})
        cut = std::max(cut, packedName.lastIndexOf(separator));
    QString name = packedName.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

void SaveWorld(TDBPF2Decoder& package, const QString& worldFile, const QString& stringsFile) {
    TMemoryStream worldBytes;
    TMemoryStream stringBytes;
    TDBPF2Decoder world;
    TDBPF2Decoder strings;
    world.CreatePackage(std::make_unique<TBorrowedStream>(worldBytes));
    strings.CreatePackage(std::make_unique<TBorrowedStream>(stringBytes));
    for (int i = 0; i < package.Count(); ++i) {
        TDBPF2Decoder& target = TDBPF2STBL::IsType(package.Item(i).Type) ? strings : world;
        target.CopyEntryFrom(package, i);
    }
    strings.ClosePackage();
    world.ClosePackage();
    SaveFilePair(worldBytes, worldFile, stringBytes, stringsFile);
}
