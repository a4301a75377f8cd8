#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/EntryRelease.h"
#include "dbpf/ItemDecoder.h"
#include "dbpf/RefPack.h"

#include <algorithm>
#include <vector>

QString TDBPF2Item::TGIName() const {
    return Format(QStringLiteral("%.8X-%.8X-%.8X%.8X"), {Type, Group, InstanceHi, InstanceLo});
}

TDBPF2LoadedItem* TDBPF2Decoder::Loaded(int index) {
    const auto found = FLoaded.find(index);
    return found == FLoaded.end() ? nullptr : &found->second;
}

TStream* TDBPF2Decoder::Data(int index) {
    const TDBPF2LoadedItem* loaded = Loaded(index);
    return loaded ? loaded->Data.get() : nullptr;
}

void TDBPF2Decoder::LoadData(int index, std::unique_ptr<TStream> stream) {
    ReleaseData(index);
    const TDBPF2Item& item = Items[index];
    if (!stream || item.IsDeleted())
        return;
    // A compressed entry holds its stored bytes and its data at once.
    const quint64 size = item.Compressed != 0 ? std::max(item.DataSize, item.StoredSize) : item.StoredSize;
    if (size > EntrySizeLimit)
        throw EDBPF2EntryTooLargeError(Format(
            rsEntryTooLarge(), {item.TGIName(), QString::number(size), QString::number(EntrySizeLimit)}));
    TStream& data = *(FLoaded[index].Data = std::move(stream));
    Stream->SetPosition(item.Offset);
    if (item.Compressed != 0)
        Unpack(item, data);
    else
        data.CopyFrom(*Stream, item.StoredSize);
}

void TDBPF2Decoder::Unpack(const TDBPF2Item& item, TStream& data) {
    TStream& package = *Stream;
    const quint32 storedSize = item.StoredSize;
    const quint32 dataSize = item.DataSize;

    // The input: straight from memory when the package is in memory, otherwise the stored
    // bytes and the few a malformed command may read past them, as far as the file goes.
    const quint8* input = nullptr;
    qint64 available = 0;
    std::vector<quint8> copy;
    const qint64 start = package.Position();
    if (auto* memory = dynamic_cast<TMemoryStream*>(&package)) {
        if (start >= 0 && start <= memory->Size()) {
            input = reinterpret_cast<const quint8*>(memory->Memory()) + start;
            available = memory->Size() - start;
        }
    } else {
        available = std::min(package.Remaining(), qint64(storedSize) + 128);
        copy.resize(static_cast<size_t>(available));
        available = package.Read(copy.data(), available);
        input = copy.data();
    }

    // No output is allocated that the stored bytes could not describe.
    if (quint64(dataSize) > RefPackMaxOutput(quint32(std::min<qint64>(storedSize, available))))
        throw EDBPF2UnCompressionError(rsBadCompressedSize());

    auto* target = dynamic_cast<TMemoryStream*>(&data);
    TMemoryStream scratch;
    TMemoryStream& out = target ? *target : scratch;
    const qint64 base = out.Position();
    out.Reserve(base + qint64(dataSize) + RefPackOutputSlack);
    qint64 produced = 0;
    qint64 used = 0;
    try {
        used = RefPackUnpack(input, available, storedSize, reinterpret_cast<quint8*>(out.Memory()) + base,
                             dataSize, produced);
    } catch (const Exception&) {
        out.SetSizeForOverwrite(std::max(out.Size(), base + produced));
        out.SetPosition(base + produced);
        if (!target) {
            scratch.SetPosition(0);
            data.CopyFrom(scratch, produced);
        }
        throw;
    }
    out.SetSizeForOverwrite(std::max(out.Size(), base + produced));
    out.SetPosition(base + produced);
    package.SetPosition(start + used);
    if (!target) {
        scratch.SetPosition(0);
        data.CopyFrom(scratch, produced);
    }
}

TDBPF2ItemDecoder* TDBPF2Decoder::DecodeWith(int index, std::unique_ptr<TDBPF2ItemDecoder> decoder) {
    if (!decoder || Items[index].IsDeleted())
        return nullptr;
    if (!Data(index))
        LoadData(index, std::make_unique<TMemoryStream>());
    TDBPF2LoadedItem& loaded = FLoaded[index];
    loaded.AttachedDecoder = std::move(decoder);
    loaded.AttachedDecoder->FItem = &loaded;
    loaded.AttachedDecoder->Decode(loaded.Data.get());
    return loaded.AttachedDecoder.get();
}

void TDBPF2Decoder::ReleaseData(int index) {
    const auto found = FLoaded.find(index);
    if (found == FLoaded.end())
        return;
    TDBPF2LoadedItem& loaded = found->second;
    if (loaded.Modified) {
        TDBPF2Item& item = Items[index];
        const quint32 position = IndexPosition();
        Stream->SetPosition(position);
        loaded.Data->SetPosition(0);
        const qint64 size = loaded.Data->Size();
        Stream->CopyFrom(*loaded.Data, size);
        item.Offset = position;
        item.StoredSize = item.DataSize = static_cast<quint32>(size);
        item.Compressed = 0;
        item.Marker = 1;
        SetIndexPosition(static_cast<quint32>(position + size));
        loaded.Modified = false;
        Modified = true;
    }
    loaded.Data.reset();
    loaded.AttachedDecoder.reset();
    FLoaded.erase(found);
}

void TDBPF2Decoder::SaveEntryToFile(int index, const QString& folder, const QString& extension,
                                    const QString& format) {
    const TDBPF2Item& item = Items[index];
    if (Data(index) || item.IsDeleted())
        return;
    const QString fileName =
        Format(format, {folder, item.Type, item.Group, item.InstanceHi, item.InstanceLo, extension});
    const TEntryRelease release(*this, index);
    LoadData(index, std::make_unique<TMemoryStream>());
    static_cast<TMemoryStream*>(Data(index))->SaveToFile(fileName);
}
