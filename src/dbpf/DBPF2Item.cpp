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

TDBPF2Item::~TDBPF2Item() {
    // A write-back failure cannot be reported from here; the entry goes away regardless.
    try {
        ReleaseData();
    } catch (const Exception&) {
        Data.reset();
        AttachedDecoder.reset();
    }
}

QString TDBPF2Item::TGIName() const {
    return Format(QStringLiteral("%.8X-%.8X-%.8X%.8X"), {Type, Group, InstanceHi, InstanceLo});
}

void TDBPF2Item::LoadData(std::unique_ptr<TStream> stream) {
    ReleaseData();
    if (!stream || Deleted)
        return;
    Data = std::move(stream);
    TStream& package = *Owner->Stream;
    package.SetPosition(Offset);
    if (Compressed != 0)
        Unpack();
    else
        Data->CopyFrom(package, StoredSize);
}

void TDBPF2Item::Unpack() {
    TStream& package = *Owner->Stream;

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
        available = std::min(package.Remaining(), qint64(StoredSize) + 128);
        copy.resize(static_cast<size_t>(available));
        available = package.Read(copy.data(), available);
        input = copy.data();
    }

    // No output is allocated that the stored bytes could not describe.
    if (quint64(DataSize) > RefPackMaxOutput(quint32(std::min<qint64>(StoredSize, available))))
        throw EDBPF2UnCompressionError(rsBadCompressedSize());

    auto* target = dynamic_cast<TMemoryStream*>(Data.get());
    TMemoryStream scratch;
    TMemoryStream& out = target ? *target : scratch;
    const qint64 base = out.Position();
    out.Reserve(base + qint64(DataSize) + RefPackOutputSlack);
    qint64 produced = 0;
    qint64 used = 0;
    try {
        used = RefPackUnpack(input, available, StoredSize, reinterpret_cast<quint8*>(out.Memory()) + base,
                             DataSize, produced);
    } catch (const Exception&) {
        out.SetSizeForOverwrite(std::max(out.Size(), base + produced));
        out.SetPosition(base + produced);
        if (!target) {
            scratch.SetPosition(0);
            Data->CopyFrom(scratch, produced);
        }
        throw;
    }
    out.SetSizeForOverwrite(std::max(out.Size(), base + produced));
    out.SetPosition(base + produced);
    package.SetPosition(start + used);
    if (!target) {
        scratch.SetPosition(0);
        Data->CopyFrom(scratch, produced);
    }
}

TDBPF2ItemDecoder* TDBPF2Item::DecodeWith(std::unique_ptr<TDBPF2ItemDecoder> decoder) {
    if (!decoder || Deleted)
        return nullptr;
    if (!Data)
        LoadData(std::make_unique<TMemoryStream>());
    AttachedDecoder = std::move(decoder);
    AttachedDecoder->FItem = this;
    AttachedDecoder->Decode(Data.get());
    return AttachedDecoder.get();
}

void TDBPF2Item::ReleaseData() {
    if (!Data)
        return;
    if (Modified) {
        TStream& package = *Owner->Stream;
        const quint32 position = Owner->IndexPosition();
        package.SetPosition(position);
        Data->SetPosition(0);
        const qint64 size = Data->Size();
        package.CopyFrom(*Data, size);
        Offset = position;
        StoredSize = DataSize = static_cast<quint32>(size);
        Compressed = 0;
        Marker = 1;
        Owner->SetIndexPosition(static_cast<quint32>(position + size));
        Modified = false;
        Owner->Modified = true;
    }
    Data.reset();
    AttachedDecoder.reset();
}

void TDBPF2Item::SaveEntryToFile(const QString& folder, const QString& extension, const QString& format) {
    if (Data || Deleted)
        return;
    const QString fileName = Format(format, {folder, Type, Group, InstanceHi, InstanceLo, extension});
    const TEntryRelease release(*this);
    LoadData(std::make_unique<TMemoryStream>());
    static_cast<TMemoryStream*>(Data.get())->SaveToFile(fileName);
}
