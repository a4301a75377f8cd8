#pragma once

#include <QString>

class TDBPF2Decoder;
class TStream;

// Entries of The Sims 4 marked as compressed with zlib.
constexpr unsigned short ZlibCompression = 0x5A42;

// A package of another game that the reader still opens: The Sims 4 writes version 2.1
// and compresses with zlib, where The Sims 3 writes 2.0 and RefPack. Such a package is
// shown as another game's and never installed.
bool IsOtherGamePackage(const TDBPF2Decoder& package);

// The version ("1.1") of a package that another game of the series wrote with the old
// header, version 1 (The Sims 2), which the reader does not open; empty for any other
// stream, one shorter than a header included. The stream is left at its start.
QString OldHeaderVersion(TStream& stream);
