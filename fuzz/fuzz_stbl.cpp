// Decodes the input as a string table; when it is a package, looks every key of its
// tables up through the finder, in locale 0 and in the language of its first table.
#include "resources/StringTableFinder.h"

#include "FuzzEntries.h"

#include <cstdint>
#include <vector>

namespace {

void LookUp(TDBPF2STBLFinder& finder, quint64 key) {
    try {
        finder.FindString(key);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        TMemoryStream stream(bytes);
        TDBPF2STBL table(&stream);
        table.Lookup(0);
    } catch (const Exception&) {
    }

    std::vector<quint64> keys;
    int language = 1;
    ForEachPackageEntry(bytes, [&](TDBPF2Decoder& package, int i) {
        const TDBPF2Item& item = package.Item(i);
        if (!TDBPF2STBL::IsType(item.Type))
            return;
        if (keys.empty())
            language = int(item.InstanceHi >> 24);
        package.LoadData(i, std::make_unique<TMemoryStream>());
        for (const TDBPF2STBLItem& entry : TDBPF2STBL(package.Data(i)).FItems)
            keys.push_back(entry.FKey);
    });
    if (keys.empty())
        return 0;
    const std::unique_ptr<TDBPF2Decoder> package = OpenAsPackage(bytes);
    for (int locale : {0, language}) {
        TDBPF2STBLFinder finder(locale, package.get());
        for (quint64 key : keys)
            LookUp(finder, key);
        finder.Reset();
        LookUp(finder, keys.front());
    }
    return 0;
}
