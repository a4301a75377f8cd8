#pragma once

#include <QString>

#include <optional>
#include <vector>

// A resource key; ordered by type, group and instance.
struct TResourceKey {
    quint32 Type = 0;
    quint32 Group = 0;
    quint64 Instance = 0;

    auto operator<=>(const TResourceKey&) const = default;
    // "%.8X-%.8X-%.8X%.8X" over type, group and the two halves of the instance.
    QString TGIName() const;
};

// A resource's uncompressed data, known by its size and its FNV-1 hash.
struct TResourceData {
    qint64 Size = 0;
    quint64 Hash = 0;

    bool operator==(const TResourceData&) const = default;
};

// A resource of a package.
struct TResourceFacts {
    TResourceKey Key;
    // Unknown when the data cannot be read, or when the package holds the key twice with
    // different data.
    std::optional<TResourceData> Data;
};

// What the catalog shows of one resource: CAS parts, objects, build catalog items and lots.
struct TCatalogFacts {
    TResourceKey Key;
    // The decoder's four-letter tag: "CASP", "OBJD", "LDES"...
    QString Tag;
    // The name in the user's language when a string table has it, else the resource's own.
    QString Name;
    QString Description;
    // CAS parts: the part type and the "type age/gender category" flags in hexadecimal.
    quint32 PartType = 0;
    QString Flags;
    // Objects and build catalog items.
    double Price = 0;
    // Lots.
    quint32 LotType = 0;
};

// What the index keeps of one package file.
struct TPackageFacts {
    // False when the file cannot be opened as a package; nothing else is known then.
    bool Opened = false;
    // The content hash, "%.16x" over the bytes after the header.
    QString Hash;
    // "CLASS: MESSAGE" of the first failure: opening, or an entry that fails to decompress
    // or decode (its key in brackets after the message). Empty when none.
    QString Error;
    // Each key once, in key order; deleted entries left out.
    std::vector<TResourceFacts> Resources;
    std::vector<TCatalogFacts> Items;
};

// Reads a package file: its hash, its resources with the hash of their data, and catalog
// facts, decompressing every compressed entry and decoding those of a known type. Names
// are looked up in the locale's string tables. Never throws for a bad file; the failure
// is in Error.
TPackageFacts ReadPackageFacts(const QString& fileName, int locale);
