// Opens the input as a Sims3Pack bundle and copies out every packaged file.
#include "FuzzBundle.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TS3PackDecoder bundle;
    OpenBundleAndCopyItems(bundle, bytes);
    return 0;
}
