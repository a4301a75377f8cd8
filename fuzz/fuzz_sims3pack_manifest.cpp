// Takes the input as a Sims3Pack manifest followed by the data area (split after the first
// "</Sims3Package>"), writes the header with the manifest's true length so that mutations
// inside the manifest keep a readable bundle, copies out every packaged file and opens
// each packaged package from its data range.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "sims3pack/S3PackDecoder.h"

#include "FuzzBundle.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray end("</Sims3Package>");
    const qsizetype found = input.indexOf(end);
    const qsizetype split = found < 0 ? input.size() : found + end.size();
    const QByteArray manifest = input.left(split);
    QByteArray bytes;
    const quint32 tagLength = 7;
    const quint32 manifestLength = quint32(manifest.size());
    bytes.append(reinterpret_cast<const char*>(&tagLength), 4);
    bytes.append("TS3Pack\x01\x01", 9);
    bytes.append(reinterpret_cast<const char*>(&manifestLength), 4);
    bytes += manifest + input.mid(split);

    TS3PackDecoder bundle;
    OpenBundleAndCopyItems(bundle, bytes);
    for (const auto& item : bundle.FItems) {
        if (!item->FName.endsWith(QStringLiteral(".package"), Qt::CaseInsensitive))
            continue;
        TDBPF2Decoder package;
        package.EntrySizeLimit = 256 << 10;
        try {
            package.OpenPackage(item->DataRange());
        } catch (const Exception&) {
        }
        for (int i = 0; i < package.Count(); ++i) {
            try {
                const TEntryRelease release(package, i);
                package.LoadData(i, std::make_unique<TMemoryStream>());
            } catch (const Exception&) {
            }
        }
    }
    return 0;
}
