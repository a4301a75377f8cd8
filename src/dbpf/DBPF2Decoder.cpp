#include "dbpf/DBPF2Decoder.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/ItemDecoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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

void StoreU32(char* p, quint32 v) {
    std::memcpy(p, &v, 4);
}
void StoreU16(char* p, quint16 v) {
    std::memcpy(p, &v, 2);
}

// A full index entry is the entry's own layout, so it is copied whole.
static_assert(std::endian::native == std::endian::little);
static_assert(offsetof(TDBPF2Item, Type) == 0 && offsetof(TDBPF2Item, Offset) == 16 &&
              offsetof(TDBPF2Item, StoredSize) == 20 && offsetof(TDBPF2Item, Compressed) == 28 &&
              offsetof(TDBPF2Item, Marker) == 30);

// Fills n entries from index entries of the given index type, which the caller has
// checked to lie in the buffer; the shared values are Type, Group and InstanceHi.
template <quint32 IndexType>
void ReadEntries(const char* p, TDBPF2Item* out, int n, const quint32* shared) {
    constexpr int sharedCount = std::popcount(IndexType);
    constexpr int entrySize = FullEntrySize - 4 * sharedCount;
    for (int i = 0; i < n; ++i, p += entrySize) {
        TDBPF2Item& item = out[i];
        if constexpr (IndexType == 0) {
            std::memcpy(&item, p, FullEntrySize);
        } else {
            const char* own = p;
            item.Type = (IndexType & 1) ? shared[0] : LoadU32(own);
            own += (IndexType & 1) ? 0 : 4;
            item.Group = (IndexType & 2) ? shared[1] : LoadU32(own);
            own += (IndexType & 2) ? 0 : 4;
            item.InstanceHi = (IndexType & 4) ? shared[2] : LoadU32(own);
            own += (IndexType & 4) ? 0 : 4;
            constexpr size_t ownTail = FullEntrySize - offsetof(TDBPF2Item, InstanceLo);
            std::memcpy(reinterpret_cast<char*>(&item) + offsetof(TDBPF2Item, InstanceLo), own, ownTail);
        }
        item.StoredSize &= 0x7FFFFFFF;
    }
}

using EntryReader = void (*)(const char*, TDBPF2Item*, int, const quint32*);
constexpr EntryReader EntryReaders[8] = {ReadEntries<0>, ReadEntries<1>, ReadEntries<2>, ReadEntries<3>,
                                         ReadEntries<4>, ReadEntries<5>, ReadEntries<6>, ReadEntries<7>};

} // namespace

TDBPF2Item* TDBPF2Items::AppendRun(int& n) {
    const int chunk = FCount >> ChunkBits;
    if (chunk == static_cast<int>(FChunks.size()))
        FChunks.push_back(static_cast<TDBPF2Item*>(::operator new(sizeof(TDBPF2Item) * ChunkSize)));
    const int first = FCount & ChunkMask;
    n = std::min(n, ChunkSize - first);
    FCount += n;
    return FChunks[chunk] + first;
}

TDBPF2Items::~TDBPF2Items() {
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
    const EntryReader readEntries = EntryReaders[indexType];
    const auto appendEntries = [&](const char* p, quint32 n) {
        for (int left = static_cast<int>(n); left > 0;) {
            int run = left;
            TDBPF2Item* out = Items.AppendRun(run);
            readEntries(p, out, run, shared);
            p += qint64(run) * entrySize;
            left -= run;
        }
    };

    if (auto* memory = dynamic_cast<TMemoryStream*>(Stream.get())) {
        appendEntries(memory->Memory() + memory->Position(), complete);
        memory->Skip(qint64(complete) * entrySize);
    } else {
        // From a file, in blocks, so that only the entries themselves take memory.
        constexpr quint32 block = 4096;
        std::vector<char> buffer(size_t(std::min(complete, block)) * size_t(entrySize));
        for (quint32 done = 0; done < complete;) {
            const quint32 n = std::min(complete - done, block);
            Stream->ReadBuffer(buffer.data(), qint64(n) * entrySize);
            appendEntries(buffer.data(), n);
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
    while (!FLoaded.empty())
        ReleaseData(FLoaded.begin()->first);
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
    return Items.Append();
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
    const TDBPF2Item& from = source.Items[index];
    if (!from.IsUsable())
        return;
    if (TStream* data = source.Data(index)) {
        AddEntry(*data, from.Type, from.Group, from.InstanceHi, from.InstanceLo);
        return;
    }
    const quint32 offset = IndexPosition();
    if (from.StoredSize > 0) {
        source.Stream->SetPosition(from.Offset);
        Stream->SetPosition(offset);
        Stream->CopyFrom(*source.Stream, from.StoredSize);
    }
    SetIndexPosition(offset + from.StoredSize);
    AddStoredEntry(from, offset);
}

void TDBPF2Decoder::AddStoredEntry(const TDBPF2Item& from, quint32 offset) {
    TDBPF2Item& item = NewEntry();
    item.Type = from.Type;
    item.Group = from.Group;
    item.InstanceHi = from.InstanceHi;
    item.InstanceLo = from.InstanceLo;
    item.StoredSize = from.StoredSize;
    item.DataSize = from.DataSize;
    item.Compressed = from.Compressed;
    item.Marker = from.Marker;
    item.Offset = offset;
    Modified = true;
}

void TDBPF2Decoder::CopyAllFrom(TDBPF2Decoder& source) {
    // Entries that share their stored bytes in the source share the one copy of them.
    std::unordered_map<quint64, quint32> copied;
    for (int i = 0; i < source.Count(); ++i) {
        const TDBPF2Item& from = source.Items[i];
        if (!from.IsUsable() || from.StoredSize == 0 || source.Data(i)) {
            CopyEntryFrom(source, i);
            continue;
        }
        const quint64 block = (quint64(from.Offset) << 32) | from.StoredSize;
        const auto found = copied.find(block);
        if (found != copied.end()) {
            AddStoredEntry(from, found->second);
            continue;
        }
        const quint32 offset = IndexPosition();
        CopyEntryFrom(source, i);
        copied.emplace(block, offset);
    }
}

quint64 TDBPF2Decoder::ContentHash() {
    if (FContentHash && !Modified)
        return *FContentHash;
    return HashStream(*Stream, HeaderSize, 0);
}
