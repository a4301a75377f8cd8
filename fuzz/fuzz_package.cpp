// Opens a package from the input in memory, from a file on disk and as a bundle's data
// range; loads, copies and hashes every entry, then decodes each, writes it back changed
// and reads the written package again.
#include "base/BorrowedStream.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/StreamRange.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "dbpf/ItemDecoder.h"
#include "dbpf/PackageFile.h"

#include "FuzzFile.h"

#include <cstdint>

namespace {

// Entries larger than this are refused, so that a few bytes of RefPack stay quick.
constexpr quint64 FuzzEntrySizeLimit = 256 << 10;

// Reads its data whole and marks it changed by one byte more, so that releasing the
// entry writes it back.
class TGrowingDecoder : public TDBPF2ItemDecoder {
public:
    void Decode(TStream* stream) override {
        if (!BeginDecode(stream))
            return;
        stream->SetPosition(stream->Size());
        stream->WriteU8(0x5A);
        FItem->Modified = true;
    }
    void VisitFields(TFieldVisitor&) const override {}
};

void LoadEvery(TDBPF2Decoder& package) {
    for (int i = 0; i < package.Count(); ++i) {
        try {
            const TEntryRelease release(package, i);
            package.LoadData(i, std::make_unique<TMemoryStream>());
        } catch (const Exception&) {
        }
        package.IsPreferredImage(i);
    }
}

void Read(std::unique_ptr<TStream> stream) {
    TDBPF2Decoder package;
    package.EntrySizeLimit = FuzzEntrySizeLimit;
    try {
        package.OpenPackage(std::move(stream));
    } catch (const Exception&) {
    }
    LoadEvery(package);
}

// Decodes and writes back every usable entry of a memory copy, then reads the result.
void WriteBack(const QByteArray& bytes) {
    TMemoryStream written(bytes);
    try {
        TDBPF2Decoder package;
        package.EntrySizeLimit = FuzzEntrySizeLimit;
        package.OpenPackage(std::make_unique<TBorrowedStream>(written));
        for (int i = 0; i < package.Count(); ++i) {
            if (!package.Item(i).IsUsable())
                continue;
            package.DecodeWith(i, std::make_unique<TGrowingDecoder>());
            package.ReleaseData(i);
        }
        package.ClosePackage();
    } catch (const Exception&) {
        return;
    }
    Read(std::make_unique<TMemoryStream>(written.ToByteArray()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TDBPF2Decoder package;
    package.EntrySizeLimit = FuzzEntrySizeLimit;
    try {
        package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
    }
    LoadEvery(package);
    try {
        TDBPF2Decoder copy;
        copy.CreatePackage(std::make_unique<TMemoryStream>());
        copy.CopyAllFrom(package);
    } catch (const Exception&) {
    }
    if (package.Stream && package.Stream->Size() >= 96)
        package.ContentHash();

    try {
        Read(OpenPackageFile(WriteFuzzFile(data, size, QStringLiteral("input.package")), false));
    } catch (const Exception&) {
    }

    // As a bundle holds it: after other bytes, in a range that ends before the stream does.
    TMemoryStream bundle(QByteArray(37, 'B') + bytes + QByteArray(11, 'E'));
    Read(std::make_unique<TStreamRange>(bundle, 37, qint64(size)));

    WriteBack(bytes);
    return 0;
}
