#pragma once

#include "base/Stream.h"
#include "dbpf/ItemDecoder.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The 96-byte package header, kept word by word.
struct TDBPF2Header {
    static constexpr int WordCount = 24;
    static constexpr qint64 Size = 4 * WordCount;
    static constexpr quint32 MagicDBPF = 0x46504244;
    enum Word {
        Magic = 0,
        MajorVersion = 1,
        MinorVersion = 2,
        IndexCount = 9,
        IndexSize = 11,
        IndexMinorVersion = 15,
        IndexPosition = 16,
    };
    std::array<quint32, WordCount> Words{};
    quint32& operator[](Word w) { return Words[w]; }
    quint32 operator[](Word w) const { return Words[w]; }
};

// One index entry of a package: the resource key and where its stored bytes are, laid out
// as the 32 bytes of a full index entry. What an entry holds while loaded is kept apart,
// by its reader (TDBPF2LoadedItem).
struct TDBPF2Item {
    static constexpr quint32 DeletedDataSize = 0xFFFFFFFF;

    bool IsUsable() const { return DataSize != DeletedDataSize; }
    bool IsDeleted() const { return DataSize == DeletedDataSize; }
    QString TGIName() const;
    quint64 Instance() const { return (quint64(InstanceHi) << 32) | InstanceLo; }

    quint32 Type = 0;
    quint32 Group = 0;
    quint32 InstanceHi = 0;
    quint32 InstanceLo = 0;
    quint32 Offset = 0;
    quint32 StoredSize = 0;
    quint32 DataSize = 0;
    quint16 Compressed = 0;
    quint16 Marker = 0;
};
static_assert(sizeof(TDBPF2Item) == 32);

// The state of an entry whose data is loaded.
struct TDBPF2LoadedItem {
    std::unique_ptr<TStream> Data;
    // Set by a decoder that changed Data, so that releasing writes it back.
    bool Modified = false;
    std::unique_ptr<TDBPF2ItemDecoder> AttachedDecoder;
};

// The ordered entry list of a reader, in blocks that are kept for the next package the
// reader opens. Entries never move once added, so references to them stay valid until
// the list is cleared.
class TDBPF2Items {
public:
    TDBPF2Items() = default;
    TDBPF2Items(const TDBPF2Items&) = delete;
    TDBPF2Items& operator=(const TDBPF2Items&) = delete;
    ~TDBPF2Items();

    int Count() const { return FCount; }
    TDBPF2Item& operator[](int index) { return FChunks[index >> ChunkBits][index & ChunkMask]; }
    const TDBPF2Item& operator[](int index) const { return FChunks[index >> ChunkBits][index & ChunkMask]; }
    TDBPF2Item& Append() {
        int n = 1;
        return *(new (AppendRun(n)) TDBPF2Item());
    }
    // Appends up to n adjacent entries, left for the caller to fill; n becomes the number
    // appended (at least one when n was positive).
    TDBPF2Item* AppendRun(int& n);
    // Forgets the entries; the memory stays.
    void Clear() { FCount = 0; }

private:
    static constexpr int ChunkBits = 12;
    static constexpr int ChunkSize = 1 << ChunkBits;
    static constexpr int ChunkMask = ChunkSize - 1;
    std::vector<TDBPF2Item*> FChunks;
    int FCount = 0;
};

// Reads and writes DBPF version 2 packages.
class TDBPF2Decoder {
public:
    TDBPF2Decoder() = default;
    TDBPF2Decoder(const TDBPF2Decoder&) = delete;
    TDBPF2Decoder& operator=(const TDBPF2Decoder&) = delete;
    virtual ~TDBPF2Decoder();

    // Closes what is open, takes the stream and reads header and index. Raises
    // EDBPF2HeaderError, or EReadError when the stream ends early (the entries read so
    // far stay until the next open or close).
    void OpenPackage(std::unique_ptr<TStream> stream);
    // Releases every entry, rewrites index and header when modified, frees the stream.
    virtual void ClosePackage();
    // Closes what is open, takes a writable stream and writes the default header.
    void CreatePackage(std::unique_ptr<TStream> stream);
    void WriteHeader();
    // Appends all bytes of data as a new uncompressed entry; the caller keeps data.
    TDBPF2Item& AddEntry(TStream& data, quint32 type, quint32 group, quint32 instanceHi, quint32 instanceLo);
    void CopyEntryFrom(TDBPF2Decoder& source, int index);
    // Copies every usable entry; entries whose stored bytes are one block in the source
    // (same offset and size) stay one block, written once.
    void CopyAllFrom(TDBPF2Decoder& source);
    TDBPF2Item& NewEntry();

    // Gives entry index a stream to own and fills it with the uncompressed data; the
    // position is left at its end. A deleted entry drops the stream. An entry over
    // EntrySizeLimit raises EDBPF2EntryTooLargeError and loads nothing.
    void LoadData(int index, std::unique_ptr<TStream> stream);
    // Loads the data when needed, attaches the decoder (owned by the entry from now on)
    // and decodes. Returns the decoder, or nullptr for a deleted entry.
    TDBPF2ItemDecoder* DecodeWith(int index, std::unique_ptr<TDBPF2ItemDecoder> decoder);
    template <typename T>
    T* DecodeAs(int index) {
        return static_cast<T*>(DecodeWith(index, std::make_unique<T>()));
    }
    // Writes modified data back to the package, then frees the data and the decoder.
    void ReleaseData(int index);
    // Writes the data to the file named format(folder, Type, Group, InstanceHi,
    // InstanceLo, extension); nothing when data is loaded or the entry is deleted.
    void SaveEntryToFile(int index, const QString& folder, const QString& extension, const QString& format);
    // The state of a loaded entry, or nullptr.
    TDBPF2LoadedItem* Loaded(int index);
    // The loaded data of an entry, or nullptr.
    TStream* Data(int index);
    // FNV-1 of the package stream after its header.
    quint64 ContentHash();
    // The content hash of the open package, worked out before from the same file; ContentHash
    // answers it until the package is modified or closed.
    void SetContentHash(quint64 hash) { FContentHash = hash; }
    // True when no entry of the same group and instance holds a better size of this picture.
    bool IsPreferredImage(int index);

    int Count() const { return Items.Count(); }
    TDBPF2Item& Item(int index) { return Items[index]; }
    const TDBPF2Item& Item(int index) const { return Items[index]; }
    bool IsOpen() const { return Stream != nullptr; }
    quint32 IndexPosition() const { return PackageHeader[TDBPF2Header::IndexPosition]; }
    void SetIndexPosition(quint32 position) { PackageHeader[TDBPF2Header::IndexPosition] = position; }

    // The most bytes one entry's data may take when loaded; a larger entry raises
    // EDBPF2EntryTooLargeError before anything is allocated for it.
    static constexpr quint64 DefaultEntrySizeLimit = 256 * 1024 * 1024;
    quint64 EntrySizeLimit = DefaultEntrySizeLimit;

    TDBPF2Header PackageHeader;
    TDBPF2Items Items;
    std::unique_ptr<TStream> Stream;
    bool Modified = false;

private:
    void ReadIndex(quint32 indexType, quint32 count);
    // Appends an entry of from's key, sizes and marks whose stored bytes are at offset.
    void AddStoredEntry(const TDBPF2Item& from, quint32 offset);
    // Decompresses item's StoredSize bytes from the package stream's position into data.
    void Unpack(const TDBPF2Item& item, TStream& data);
    void WriteIndex();
    void BuildImageRanking();

    struct ImageKey {
        quint32 Group, InstanceHi, InstanceLo;
        int PreferenceGroup;
        bool operator==(const ImageKey&) const = default;
    };
    struct ImageKeyHash {
        size_t operator()(const ImageKey& k) const;
    };
    // The best picture size present per group, instance and preference group; built on
    // first use so that asking for every entry stays linear.
    std::unordered_map<ImageKey, int, ImageKeyHash> FBestImageRank;
    bool FImageRankingValid = false;
    std::optional<quint64> FContentHash;
    // The loaded entries by index; released in index order on close.
    std::map<int, TDBPF2LoadedItem> FLoaded;
};

// Types that hold pictures: eleven kinds, one bit each.
bool IsImageType(quint32 type, quint16 kinds);
// Where a type stands in the table of picture sizes: its group (0-based) and rank
// within the group; false when the type is not listed.
bool ImagePreference(quint32 type, int& group, int& rank);
