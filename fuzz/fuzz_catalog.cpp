// Decodes the input with the build catalog decoders and the lot description, and the
// entries of those types when the input is a package, and visits the decoded fields.
#include "resources/BuildCatalog.h"
#include "resources/DecoderTypes.h"
#include "resources/LotDescription.h"

#include "FuzzEntries.h"

#include <cstdint>

namespace {

bool InFamily(quint32 type) {
    return TDBPF2CWAL::IsType(type) || TDBPF2CRMT::IsType(type) || TDBPF2CRAL::IsType(type) ||
           TDBPF2CSTR::IsType(type) || TDBPF2CFIR::IsType(type) || TDBPF2CFEN::IsType(type) ||
           TDBPF2LDES::IsType(type);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const TDecoderType& type : DecoderTypes()) {
        if (!InFamily(type.Type))
            continue;
        TMemoryStream stream(bytes);
        std::unique_ptr<TDBPF2ItemDecoder> decoder = type.Create();
        try {
            decoder->Decode(&stream);
        } catch (const Exception&) {
        }
        VisitAll(decoder.get());
    }
    ForEachPackageEntry(bytes, [](TDBPF2Decoder& package, int i) {
        const quint32 itemType = package.Item(i).Type;
        if (const TDecoderType* type = FindDecoderType(itemType); type && InFamily(itemType))
            VisitAll(package.DecodeWith(i, type->Create()));
    });
    return 0;
}
