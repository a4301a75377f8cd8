#pragma once

#include "collection/CollectionFiles.h"
#include "collection/PackageFacts.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A package as the index holds it.
struct TIndexedPackage {
    qint64 Id = 0;
    QString Path;
    // Empty when the file could not be opened as a package.
    QString Hash;
    QString Error;
};

// A package that holds a key, and its data under the key when it is known.
struct TKeyHolder {
    qint64 Package = 0;
    std::optional<TResourceData> Data;
};

// A key two or more packages hold, with those packages.
struct TSharedKey {
    TResourceKey Key;
    std::vector<TKeyHolder> Holders;
};

// A catalog item whose name or description holds the text looked for.
struct TFoundItem {
    QString Path;
    TResourceKey Key;
    QString Name;
    // The decoder's tag, and the part type of a CAS part.
    QString Tag;
    quint32 PartType = 0;
};

// Called between the files read: how many are done of how many, and whether to go on.
using TIndexProgress = std::function<bool(int done, int total)>;

// The index of the packages below one folder, in an SQLite database of its own. The file
// is checked when opened, on a connection that cannot write: one that is damaged, belongs
// to another program, another schema version, another folder or another language of names,
// or holds any table, index, view or trigger the index has not, is removed and built anew.
// The index answers only for the packages the last Update was given: a row of another path
// (outside the folder, through a link) is never reported.
class TCollectionIndex {
public:
    static constexpr int SchemaVersion = 2;
    // Marks the database as this program's ("TWNK").
    static constexpr qint32 ApplicationId = 0x54574E4B;

    // Raises ECollectionError when no usable database can be made at databaseFile.
    TCollectionIndex(const QString& databaseFile, const QString& folder, int locale);
    TCollectionIndex(const TCollectionIndex&) = delete;
    TCollectionIndex& operator=(const TCollectionIndex&) = delete;
    ~TCollectionIndex();

    // Why the file was built anew when it was opened; empty when it was used as it was.
    const QString& Rebuilt() const { return FRebuilt; }

    // Brings the index to the packages among files: reads those that are new or whose size
    // or time changed, drops those that are gone. Returns how many files were read; stops
    // early, keeping what was read, when progress says so.
    int Update(const std::vector<TCollectionFile>& files, const TIndexProgress& progress = {});

    // The packages the last Update was given, by path.
    std::vector<TIndexedPackage> Packages() const;
    // Why the last Update read its files with fewer threads than it asked for; empty when
    // every thread started.
    const QString& StartFailure() const { return FStartFailure; }
    // Keys held by two or more packages, in key order, each package once with the data it
    // holds under the key.
    std::vector<TSharedKey> SharedKeys() const;
    // Items of the packages the last Update was given whose name or description contains
    // the text, without regard to case; by path.
    std::vector<TFoundItem> Find(const QString& text) const;

private:
    enum class TState { Usable, Empty, Unusable };

    // Whether the existing file can be used, read without writing; why not in FRebuilt.
    TState Check(const QString& databaseFile, const QString& folder, int locale);
    void CreateSchema(const QString& folder, int locale);
    void Open(const QString& databaseFile, bool readOnly);
    void Close();

    QString FConnection;
    QString FRebuilt;
    QString FStartFailure;
    QSet<QString> FListed;
};

// The database file of a folder's index in the working folder: "collection/" and a hash of
// the folder's absolute path.
QString CollectionDatabaseFile(const QString& workFolder, const QString& folder);
