#pragma once

#include "base/Stream.h"

#include <QString>

#include <memory>

// Files up to this size may be read into memory whole; larger ones are always read from disk.
constexpr qint64 PackagePreloadLimit = 256 * 1024 * 1024;

// Opens a package file for the reader (EFOpenError when it cannot be opened). With preload,
// a file up to PackagePreloadLimit that starts like a package comes back as a memory copy;
// otherwise the file itself comes back, so that the reader refuses a file that is no
// package after its first bytes and reads a package's entries only as they are asked for.
std::unique_ptr<TStream> OpenPackageFile(const QString& fileName, bool preload);
