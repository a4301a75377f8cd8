// Opens a package from the input and loads, copies and hashes every entry.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TDBPF2Decoder package;
    try {
        package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
    }
    for (int i = 0; i < package.Count(); ++i) {
        try {
            const TEntryRelease release(package, i);
            package.LoadData(i, std::make_unique<TMemoryStream>());
        } catch (const Exception&) {
        }
        package.IsPreferredImage(i);
    }
    try {
        TDBPF2Decoder copy;
        copy.CreatePackage(std::make_unique<TMemoryStream>());
        copy.CopyAllFrom(package);
    } catch (const Exception&) {
    }
    if (package.Stream && package.Stream->Size() >= 96)
        package.ContentHash();
    return 0;
}
