// Decodes the input as a CAS part and as an object definition, writes the CAS part's
// flags back and visits the fields, and does the same for such entries when the input is a
// package, where the changed CAS part is also written back into the package and read again.
#include "base/BorrowedStream.h"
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
        VisitAll(&again);
    } catch (const Exception&) {
    }
    VisitAll(&casp);
    TDBPF2OBJD objd;
    try {
        objd.Decode(&stream);
    } catch (const Exception&) {
    }
    VisitAll(&objd);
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
    // The editor's way: each CAS part decoded in its package and its flags changed in the
    // loaded data, the package written anew with the changed data, and that read again.
    TMemoryStream written;
    try {
        TDBPF2Decoder package;
        package.EntrySizeLimit = 256 << 10;
        package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
        for (int i = 0; i < package.Count(); ++i) {
            if (!package.Item(i).IsUsable() || !TDBPF2CASP::IsType(package.Item(i).Type))
                continue;
            auto* casp = package.DecodeAs<TDBPF2CASP>(i);
            casp->FTypeFlags ^= 0x00000205;
            casp->WriteFlags();
        }
        TDBPF2Decoder writer;
        writer.CreatePackage(std::make_unique<TBorrowedStream>(written));
        writer.CopyAllFrom(package);
        writer.ClosePackage();
    } catch (const Exception&) {
        return 0;
    }
    ForEachPackageEntry(written.ToByteArray(), [](TDBPF2Decoder& package, int i) {
        if (TDBPF2CASP::IsType(package.Item(i).Type))
            VisitAll(package.DecodeAs<TDBPF2CASP>(i));
    });
    return 0;
}
