#pragma once

#include "base/Stream.h"

#include <QString>

#include <memory>
#include <optional>

struct TReportContext;

// Fills the view with the report of the package in the stream, which the package reader
// owns from now on: the header placeholders, then the eight sections, each ending in its
// own error block when it fails. When the package is installed, the sections report the
// installed copy. knownHash is the package's content hash when it was worked out before.
void ViewAsPackage(TReportContext& context, QString& view, std::unique_ptr<TStream> stream,
                   std::optional<quint64> knownHash = std::nullopt);

// Whether package files are read into memory before they are reported ("UseMemoryPreload").
bool PreloadPackages(TReportContext& context);

// Streams of this size or more are not hashed; their hash text is "00000000FFFFFFFF".
constexpr qint64 LargestHashedPackage = 0x3200000;
