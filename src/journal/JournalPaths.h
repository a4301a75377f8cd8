#pragma once

#include <QString>

// The paths the journal notes: absolute, without empty, "." or ".." parts, and with the
// folders that hold them resolved, so that a note names one place however it was reached.

// The path as the journal notes it: made absolute against the current folder, its "." and
// ".." parts worked out, and the folders that hold it resolved as far as they exist (links
// followed). The last part is kept as it is: a link there is named, not followed.
QString NormalizedPath(const QString& path);

// Whether the text is a path as NormalizedPath writes it: it starts with "/" and has no
// empty, "." or ".." part (no trailing "/" either, except for "/" itself).
bool IsNormalPath(const QString& path);

// Whether path is folder itself or lies below it; both normal paths.
bool IsWithin(const QString& path, const QString& folder);

// The folder that holds the path ("/" for "/" itself).
QString ParentPath(const QString& path);

// The first folder on the way to the normal path, the path itself left out, that is a
// symbolic link; empty when there is none.
QString LinkOnTheWay(const QString& path);
