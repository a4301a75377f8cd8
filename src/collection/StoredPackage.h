#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// A package's row of the index, as the index writes it.
struct TStoredPackage {
    qint64 Id = 0;
    QString Path;
    qint64 Size = 0;
    // Milliseconds since the epoch.
    qint64 Modified = 0;
    QString Hash;
    QString Error;
};

// Whether the path is of the kind a listing of the folder gives: relative, its components
// separated by single "/" and none of them "." or "..".
bool IsListedPath(const QString& path);

// The row read back (id, path, size, mtime, hash, error) when every field is what the index
// writes: integers for the id, size (not negative) and time, texts for the others, a path
// IsListedPath takes, and a hash that is empty or 16 upper-case hexadecimal digits; none
// for any other row.
std::optional<TStoredPackage> StoredPackage(const std::array<QVariant, 6>& fields);
