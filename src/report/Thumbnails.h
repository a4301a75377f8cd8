#pragma once

#include <QString>

struct TReportContext;

// The image bits of ImageKinds that the rows ask for.
namespace ImageBits {
constexpr quint16 Grid = 0x3FF;
constexpr quint16 Object = 0x3;
constexpr quint16 Outfit = 1 << 2;
constexpr quint16 CasPart = 1 << 4;
constexpr quint16 Lot = 1 << 5;
constexpr quint16 PatternCategory = 1 << 7;
} // namespace ImageBits

// The thumbnail cache package of the tag ("CASP" or "OBJD"): the setting, or for "auto" the
// game's own cache when the game's folder is known and the game has made it; empty when none.
QString ThumbnailCacheName(TReportContext& context, const QString& tag);

// Fills "$R.Thumbnail" and "$R.ExtraThums" of the row with the thumbnails of the
// instance: from the tag's thumbnail cache ("CASP" or "OBJD") when it holds any, else
// from the images of those bits in the reported package (a low half of 0 matches any).
// Returns how many were found.
int ReplaceIcon(TReportContext& context, QString& row, quint32 hi, quint32 lo, const QString& tag,
                quint16 bits);
