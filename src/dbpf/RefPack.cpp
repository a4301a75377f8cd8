#include "dbpf/RefPack.h"

#include "dbpf/DBPF2Errors.h"

#include <algorithm>
#include <cstring>

namespace {

// A match command has up to three parameter bytes after its control byte, carries at most
// 3 literals and copies at most 1028 bytes; a literal run carries up to 112.
constexpr qint64 MaxCommandHeader = 4;
constexpr qint64 MaxLiterals = 112;
constexpr qint64 MaxMatchLiterals = 3;
constexpr qint64 MaxMatch = 1028;

// Copies move whole words and may write up to this many bytes past what they move: literals
// go in pieces of 16 (4 beside a match), matches in pieces of 8 or 16.
constexpr qint64 CopyOvershoot = 15;
static_assert(RefPackOutputSlack >= CopyOvershoot, "a wide copy may end past the output");

// Input and output kept free before the ends: with this much room no command of the hot
// loop can reach past either end, whole words included, so it checks only back-references.
constexpr qint64 InputSlack = 1 + MaxLiterals + CopyOvershoot;
constexpr qint64 OutputSlack = MaxMatchLiterals + MaxMatch + CopyOvershoot + 1;
static_assert(InputSlack >= 8, "a match command is read as one 8-byte word");
static_assert(OutputSlack >= MaxLiterals, "a literal run fits the output slack");

template <int N>
inline void CopyWord(quint8* dst, const quint8* src) {
    // Through a register, so the source may overlap the destination.
    quint8 word[N];
    std::memcpy(word, src, N);
    std::memcpy(dst, word, N);
}

// Copies count literals (1 to 112) in pieces of 16.
inline void CopyLiteralRun(quint8* dst, const quint8* src, quint32 count) {
    CopyWord<16>(dst, src);
    for (quint32 k = 16; k < count; k += 16)
        CopyWord<16>(dst + k, src + k);
}

// Appends length bytes (at least 1) at dst copied from distance bytes back, as the byte-by-byte
// copy would: a distance shorter than the length repeats the last distance bytes. Far sources
// go in pieces of 16; nearer ones in pieces of 8, which also keeps a load clear of the stores
// just made (a load that straddles recent stores waits for them).
inline void CopyMatch(quint8* dst, quint32 distance, quint32 length) {
    const quint8* src = dst - distance;
    if (distance >= 24) {
        CopyWord<16>(dst, src);
        if (Q_UNLIKELY(length > 16)) {
            quint32 k = 16;
            do {
                CopyWord<16>(dst + k, src + k);
                k += 16;
            } while (k < length);
        }
    } else if (distance >= 8) {
        CopyWord<8>(dst, src);
        if (length > 8) {
            quint32 k = 8;
            do {
                CopyWord<8>(dst + k, src + k);
                k += 8;
            } while (k < length);
        }
    } else if (distance == 1) {
        std::memset(dst, *src, length);
    } else {
        // In steps of the distance until 8 bytes are done; from there on the pattern repeats
        // at a distance of at least 8 that is a multiple of the first.
        quint32 k = 0;
        do {
            CopyWord<8>(dst + k, dst + k - distance);
            k += distance;
        } while (k < 8);
        const quint32 period = k;
        for (; k < length; k += 8)
            CopyWord<8>(dst + k, dst + k - period);
    }
}

// The failures keep the bytes produced so far.
[[noreturn]] Q_DECL_COLD_FUNCTION void ReadFailure(qint64& produced, qint64 p) {
    produced = p;
    throw EReadError(ReadErrorMessage());
}

[[noreturn]] Q_DECL_COLD_FUNCTION void SizeFailure(qint64& produced, qint64 p) {
    produced = p;
    throw EDBPF2UnCompressionError(rsBadCompressedSize());
}

} // namespace

quint64 RefPackMaxOutput(quint32 storedSize) {
    // Each header byte yields at most a quarter of the longest match; literals yield themselves.
    return (quint64(storedSize) + MaxCommandHeader + MaxLiterals) * (MaxMatch / MaxCommandHeader);
}

qint64 RefPackUnpack(const quint8* in, qint64 available, quint32 storedSize, quint8* out, quint32 dataSize,
                     qint64& produced) {
    produced = 0;
    qint64 ip = 0;
    qint64 p = 0;
    const qint64 end = dataSize;

    if (available < 2)
        ReadFailure(produced, p);
    const quint8 flags = in[0];
    if (in[1] != 0xFB)
        throw EDBPF2UnCompressionError(rsBadCompressedHeader());
    ip = 2;
    quint64 headerSize = 0;
    if (flags == 0x80) {
        if (available - ip < 1)
            ReadFailure(produced, p);
        headerSize = quint64(in[ip++]) << 24;
    }
    if (available - ip < 3)
        ReadFailure(produced, p);
    headerSize |= (quint64(in[ip]) << 16) | (quint64(in[ip + 1]) << 8) | quint64(in[ip + 2]);
    ip += 3;
    if (headerSize != dataSize)
        throw EDBPF2UnCompressionError(rsBadCompressedSize());

    // Commands are read while stored bytes remain: every byte read counts against the stored
    // size, so the bytes that remain are always storedSize - ip.
    const qint64 stored = storedSize;

    // The hot loop: far from both ends, with every copy in whole words.
    const qint64 fastInputEnd = std::min(stored, available - InputSlack);
    const qint64 fastOutputEnd = end - OutputSlack;
    for (;;) {
        if (ip < fastInputEnd && p <= fastOutputEnd) {
            // After a match the next control byte is taken from the word already read for it,
            // so finding where the next command starts waits for no load.
            quint32 c = in[ip];
            do {
                quint64 word;
                std::memcpy(&word, in + ip, 8);
                if (c >= 0xE0) {
                    if (c >= 0xFC)
                        break;
                    const quint32 literals = ((c & 0x1F) + 1) * 4;
                    CopyLiteralRun(out + p, in + ip + 1, literals);
                    ip += 1 + literals;
                    p += literals;
                    c = in[ip];
                    continue;
                }
                quint32 literals;
                quint32 length;
                quint32 distance;
                quint32 commandSize;
                const quint32 b1 = quint8(word >> 8);
                if (c < 0x80) {
                    literals = c & 3;
                    length = ((c >> 2) & 7) + 3;
                    distance = ((c & 0x60) << 3) + b1 + 1;
                    commandSize = 2;
                } else if (c < 0xC0) {
                    const quint32 b2 = quint8(word >> 16);
                    literals = b1 >> 6;
                    length = (c & 0x3F) + 4;
                    distance = ((b1 & 0x3F) << 8) + b2 + 1;
                    commandSize = 3;
                } else {
                    const quint32 b2 = quint8(word >> 16);
                    const quint32 b3 = quint8(word >> 24);
                    literals = c & 3;
                    length = ((c & 0x0C) << 6) + b3 + 5;
                    distance = ((c & 0x10) << 12) + (b1 << 8) + b2 + 1;
                    commandSize = 4;
                }
                CopyWord<4>(out + p, in + ip + commandSize);
                const quint32 advance = commandSize + literals;
                ip += advance;
                c = quint8(word >> (8 * advance));
                p += literals;
                if (qint64(distance) > p)
                    ReadFailure(produced, p);
                CopyMatch(out + p, distance, length);
                p += length;
            } while (ip < fastInputEnd && p <= fastOutputEnd);
        }

        // Near the ends, or after a stop code: one command, checked before it reads or writes.
        if (ip >= stored)
            break;
        if (ip >= available)
            ReadFailure(produced, p);
        const quint32 c = in[ip];
        const qint64 params = c < 0x80 ? 1 : c < 0xC0 ? 2 : c < 0xE0 ? 3 : 0;
        if (available - ip < 1 + params)
            ReadFailure(produced, p);
        ip += 1;
        quint32 literals;
        quint32 length = 0;
        quint32 distance = 0;
        if (c < 0x80) {
            const quint32 b1 = in[ip];
            literals = c & 3;
            length = ((c >> 2) & 7) + 3;
            distance = ((c & 0x60) << 3) + b1 + 1;
        } else if (c < 0xC0) {
            const quint32 b1 = in[ip];
            const quint32 b2 = in[ip + 1];
            literals = b1 >> 6;
            length = (c & 0x3F) + 4;
            distance = ((b1 & 0x3F) << 8) + b2 + 1;
        } else if (c < 0xE0) {
            const quint32 b1 = in[ip];
            const quint32 b2 = in[ip + 1];
            const quint32 b3 = in[ip + 2];
            literals = c & 3;
            length = ((c & 0x0C) << 6) + b3 + 5;
            distance = ((c & 0x10) << 12) + (b1 << 8) + b2 + 1;
        } else if (c < 0xFC) {
            literals = ((c & 0x1F) + 1) * 4;
        } else {
            literals = quint32(std::min<qint64>(c & 3, stored - ip));
        }
        ip += params;

        if (available - ip < qint64(literals))
            ReadFailure(produced, p);
        if (qint64(literals) > end - p)
            SizeFailure(produced, p);
        std::memcpy(out + p, in + ip, literals);
        p += literals;
        ip += literals;

        if (length != 0) {
            if (qint64(distance) > p)
                ReadFailure(produced, p);
            if (qint64(length) > end - p)
                SizeFailure(produced, p);
            CopyMatch(out + p, distance, length);
            p += length;
        }
    }
    Q_ASSERT(ip <= available && p <= end);
    produced = p;
    if (p != end)
        throw EDBPF2UnCompressionError(rsBadCompressedSize());
    return ip;
}
