// Decodes the input as a CAS part and as an object definition, writes the CAS part's
// flags back, and does the same for such entries when the input is a package.
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"

#include "FuzzEntries.h"

#include <cstdint>

namespace {

void DecodeBoth(TStream& stream) {
    TDBPF2CASP casp;
    try {
        casp.Decode(&stream);
        casp.FCategoryFlags ^= 0xFFFFFFFF;
        casp.WriteFlags();
        TDBPF2CASP again(&stream);
    } catch (const Exception&) {
    }
    try {
        TDBPF2OBJD objd(&stream);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMemoryStream stream(bytes);
    DecodeBoth(stream);
    ForEachPackageEntry(bytes, [](TDBPF2Decoder& package, int i) {
        const quint32 type = package.Item(i).Type;
        if (TDBPF2CASP::IsType(type) || TDBPF2OBJD::IsType(type)) {
            package.LoadData(i, std::make_unique<TMemoryStream>());
            if (TStream* entryData = package.Data(i))
                DecodeBoth(*entryData);
        }
    });
    return 0;
}
