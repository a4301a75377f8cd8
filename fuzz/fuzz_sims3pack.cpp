// Opens the input as a Sims3Pack bundle and copies out every packaged file.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/EntryRelease.h"
#include "sims3pack/S3PackDecoder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TS3PackDecoder bundle;
    try {
        bundle.Open(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
    }
    for (const auto& item : bundle.FItems) {
        try {
            const TEntryRelease release(*item);
            item->LoadData(std::make_unique<TMemoryStream>());
        } catch (const Exception&) {
        }
    }
    return 0;
}
