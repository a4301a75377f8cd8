#include "dbpf/DBPF2Decoder.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/ItemDecoder.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 HeaderSize = TDBPF2Header::Size;
constexpr int FullEntrySize = 32;

quint32 LoadU32(const char* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

quint16 LoadU16(const char* p) {
    quint16 v;
    std::memcpy(&v, p, 2);
    return v;
}

void StoreU32(char* p, quint32 v) {
    std::memcpy(p, &v, 4);
}
void StoreU16(char* p, quint16 v) {
    std::memcpy(p, &v, 2);
}

} // namespace

void TDBPF2Items::AddChunk() {
    FChunks.push_back(static_cast<TDBPF2Item*>(::operator new(sizeof(TDBPF2Item) << ChunkBits)));
}

void TDBPF2Items::Clear() {
    for (int i = 0; i < FCount; ++i)
        (*this)[i].~TDBPF2Item();
    FCount = 0;
}

TDBPF2Items::~TDBPF2Items() {
    Clear();
    for (TDBPF2Item* chunk : FChunks)
        ::operator delete(chunk);
}

TDBPF2Decoder::~TDBPF2Decoder() {
    TDBPF2Decoder::ClosePackage();
}

void TDBPF2Decoder::OpenPackage(std::unique_ptr<TStream> stream) {
    ClosePackage();
    Stream = std::move(stream);
    if (!Stream)
        return;
    Stream->SetPosition(0);
    Stream->ReadBuffer(PackageHeader.Words.data(), HeaderSize);
    if (PackageHeader[TDBPF2Header::Magic] != TDBPF2Header::MagicDBPF)
        throw EDBPF2HeaderError(rsBadHeader());
    if (PackageHeader[TDBPF2Header::MajorVersion] != 2)
        throw EDBPF2HeaderError(rsBadHeaderVersion());
    Stream->SetPosition(IndexPosition());
    const quint32 count = PackageHeader[TDBPF2Header::IndexCount];
    if (count == 0)
        return;
    const quint32 indexType = Stream->ReadU32();
    if (indexType > 7)
        throw EDBPF2HeaderError(rsBadIndexType());
    ReadIndex(indexType, count);
}

void TDBPF2Decoder::ReadIndex(quint32 indexType, quint32 count) {
    quint32 shared[3] = {0, 0, 0};
    for (int field = 0; field < 3; ++field) {
        if (indexType & (1u << field))
            shared[field] = Stream->ReadU32();
    }
    const int entrySize = FullEntrySize - 4 * std::popcount(indexType);
    // Only as many entries as the stream holds are read, whatever the header claims.
    const qint64 available = Stream->Remaining() / entrySize;
    const quint32 complete = static_cast<quint32>(std::min<qint64>(count, available));
    const bool sharedType = indexType & 1;
    const bool sharedGroup = indexType & 2;
    const bool sharedHi = indexType & 4;
    const auto readEntries = [&](const char* p, quint32 n) {
        for (quint32 i = 0; i < n; ++i) {
            TDBPF2Item& item = Items.Append(this);
            if (sharedType) {
                item.Type = shared[0];
            } else {
                item.Type = LoadU32(p);
                p += 4;
            }
            if (sharedGroup) {
                item.Group = shared[1];
            } else {
                item.Group = LoadU32(p);
                p += 4;
            }
            if (sharedHi) {
                item.InstanceHi = shared[2];
            } else {
                item.InstanceHi = LoadU32(p);
                p += 4;
            }
            item.InstanceLo = LoadU32(p);
            item.Offset = LoadU32(p + 4);
            item.StoredSize = LoadU32(p + 8) & 0x7FFFFFFF;
            item.DataSize = LoadU32(p + 12);
            item.Deleted = item.DataSize == TDBPF2Item::DeletedDataSize;
            item.Compressed = LoadU16(p + 16);
            item.Marker = LoadU16(p + 18);
            p += 20;
        }
    };

    if (auto* memory = dynamic_cast<TMemoryStream*>(Stream.get())) {
        readEntries(memory->Memory() + memory->Position(), complete);
        memory->Skip(qint64(complete) * entrySize);
    } else {
        // From a file, in blocks, so that only the entries themselves take memory.
        constexpr quint32 block = 4096;
        std::vector<char> buffer(size_t(std::min(complete, block)) * size_t(entrySize));
        for (quint32 done = 0; done < complete;) {
            const quint32 n = std::min(complete - done, block);
            Stream->ReadBuffer(buffer.data(), qint64(n) * entrySize);
            readEntries(buffer.data(), n);
            done += n;
        }
    }
    if (complete < count)
        throw EReadError(ReadErrorMessage());
}

void TDBPF2Decoder::ClosePackage() {
    FContentHash.reset();
    if (!Stream)
        return;
    for (int i = 0; i < Items.Count(); ++i)
        Items[i].ReleaseData();
    if (Modified)
        WriteIndex();
    Items.Clear();
    FImageRankingValid = false;
    FBestImageRank.clear();
    Stream.reset();
    Modified = false;
}

void TDBPF2Decoder::WriteIndex() {
    std::vector<char> index;
    index.reserve(4 + size_t(Items.Count()) * FullEntrySize);
    index.resize(4, 0);
    quint32 written = 0;
    for (int i = 0; i < Items.Count(); ++i) {
        const TDBPF2Item& item = Items[i];
        if (!item.IsUsable())
            continue;
        char entry[FullEntrySize];
        StoreU32(entry, item.Type);
        StoreU32(entry + 4, item.Group);
        StoreU32(entry + 8, item.InstanceHi);
        StoreU32(entry + 12, item.InstanceLo);
        StoreU32(entry + 16, item.Offset);
        StoreU32(entry + 20, item.StoredSize | 0x80000000u);
        StoreU32(entry + 24, item.DataSize);
        StoreU16(entry + 28, item.Compressed);
        StoreU16(entry + 30, item.Marker);
        index.insert(index.end(), entry, entry + FullEntrySize);
        ++written;
    }
    Stream->SetPosition(IndexPosition());
    Stream->WriteBuffer(index.data(), qint64(index.size()));
    PackageHeader[TDBPF2Header::IndexCount] = written;
    PackageHeader[TDBPF2Header::IndexSize] = FullEntrySize * written + 4;
    WriteHeader();
}

void TDBPF2Decoder::CreatePackage(std::unique_ptr<TStream> stream) {
    ClosePackage();
    Stream = std::move(stream);
    if (!Stream)
        return;
    PackageHeader = TDBPF2Header();
    PackageHeader[TDBPF2Header::Magic] = TDBPF2Header::MagicDBPF;
    PackageHeader[TDBPF2Header::MajorVersion] = 2;
    PackageHeader[TDBPF2Header::IndexSize] = 4;
    PackageHeader[TDBPF2Header::IndexMinorVersion] = 3;
    PackageHeader[TDBPF2Header::IndexPosition] = HeaderSize;
    WriteHeader();
}

void TDBPF2Decoder::WriteHeader() {
    Stream->SetPosition(0);
    Stream->WriteBuffer(PackageHeader.Words.data(), HeaderSize);
}

TDBPF2Item& TDBPF2Decoder::NewEntry() {
    FImageRankingValid = false;
    return Items.Append(this);
}

TDBPF2Item& TDBPF2Decoder::AddEntry(TStream& data, quint32 type, quint32 group, quint32 instanceHi,
                                    quint32 instanceLo) {
    Stream->SetPosition(IndexPosition());
    data.SetPosition(0);
    const qint64 size = data.Size();
    Stream->CopyFrom(data, size);
    TDBPF2Item& item = NewEntry();
    item.Type = type;
    item.Group = group;
    item.InstanceHi = instanceHi;
    item.InstanceLo = instanceLo;
    item.Offset = IndexPosition();
    item.StoredSize = item.DataSize = static_cast<quint32>(size);
    item.Compressed = 0;
    item.Marker = 1;
    SetIndexPosition(static_cast<quint32>(IndexPosition() + size));
    Modified = true;
    return item;
}

void TDBPF2Decoder::CopyEntryFrom(TDBPF2Decoder& source, int index) {
    TDBPF2Item& from = source.Items[index];
    if (!from.IsUsable())
        return;
    if (from.Data) {
        AddEntry(*from.Data, from.Type, from.Group, from.InstanceHi, from.InstanceLo);
        return;
    }
    if (from.StoredSize > 0) {
        source.Stream->SetPosition(from.Offset);
        Stream->SetPosition(IndexPosition());
        Stream->CopyFrom(*source.Stream, from.StoredSize);
    }
    TDBPF2Item& item = NewEntry();
    item.Type = from.Type;
    item.Group = from.Group;
    item.InstanceHi = from.InstanceHi;
    item.InstanceLo = from.InstanceLo;
    item.StoredSize = from.StoredSize;
    item.DataSize = from.DataSize;
    item.Compressed = from.Compressed;
    item.Marker = from.Marker;
    item.Offset = IndexPosition();
    SetIndexPosition(IndexPosition() + from.StoredSize);
    Modified = true;
}

void TDBPF2Decoder::CopyAllFrom(TDBPF2Decoder& source) {
    for (int i = 0; i < source.Count(); ++i)
        CopyEntryFrom(source, i);
}

quint64 TDBPF2Decoder::ContentHash() {
    if (FContentHash && !Modified)
        return *FContentHash;
    return HashStream(*Stream, HeaderSize, 0);
}
