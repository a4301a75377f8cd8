#include "dbpf/RefPack.h"

#include "dbpf/DBPF2Errors.h"

#include <array>
#include <cstring>

namespace {

// Literals and matches are copied in blocks of this many bytes where the buffers allow,
// so a copy may read and write up to CopyBlock - 1 bytes past what it moves.
constexpr qint64 CopyBlock = 16;

// The longest command: a control byte, three parameter bytes and 112 literals. On
// malformed data a command may read that far past the stored size.
constexpr qint64 MaxCommandHeader = 4;
constexpr qint64 MaxLiterals = 112;
constexpr qint64 MaxCommandInput = MaxCommandHeader + MaxLiterals;
// A match command carries at most 3 literals and copies at most 1028 bytes.
constexpr qint64 MaxMatchLiterals = 3;
constexpr qint64 MaxMatch = 1028;

constexpr qint64 RoundUpToBlock(qint64 count) {
    return (count + CopyBlock - 1) / CopyBlock * CopyBlock;
}

// The input slack: this much input from a command's start lets the command be read and
// its literals copied in whole blocks without a check.
constexpr qint64 InputSlack = RoundUpToBlock(MaxCommandInput);

// The most a single command can add to the output, with room for the widest copy.
constexpr qint64 MaxCommandOutput = MaxMatchLiterals + MaxMatch + CopyBlock;

static_assert(InputSlack >= MaxCommandHeader + RoundUpToBlock(MaxLiterals), "a command fits the input slack");
static_assert(RoundUpToBlock(MaxLiterals) <= MaxCommandOutput &&
                  MaxMatchLiterals + RoundUpToBlock(MaxMatch) <= MaxCommandOutput,
              "a command fits its output room");
static_assert(RefPackOutputSlack >= CopyBlock - 1, "a block copy may end past the output");

// The bytes a block copy of count bytes touches: whole blocks, at least one.
constexpr qint64 BlockCopied(qint64 count) {
    return count == 0 ? CopyBlock : RoundUpToBlock(count);
}

inline void Copy8(quint8* d, const quint8* s) {
    std::memcpy(d, s, 8);
}
inline void Copy16(quint8* d, const quint8* s) {
    std::memcpy(d, s, CopyBlock);
}

// Copies count literals in whole blocks, at least one.
inline void CopyLiterals(quint8* dst, const quint8* src, quint32 count) {
    quint32 k = 0;
    do {
        Copy16(dst + k, src + k);
        k += CopyBlock;
    } while (k < count);
}

// Appends length bytes at out + p copied from distance bytes back; the source may overlap
// what is being written. Never reaches before the start or past end, though a block copy
// writes up to CopyBlock - 1 bytes further. A command without a match has length 0 and
// distance 0, and copies nothing.
inline void CopyMatch(quint8* out, qint64 p, qint64 end, quint32 distance, quint32 length) {
    Q_ASSERT(qint64(distance) <= p && (distance >= 1 || length == 0));
    Q_ASSERT(p + qint64(length) <= end);
    quint8* dst = out + p;
    const quint8* src = dst - distance;
    if (distance >= CopyBlock) {
        for (quint32 k = 0; k < length; k += CopyBlock)
            Copy16(dst + k, src + k);
    } else if (distance >= 8) {
        for (quint32 k = 0; k < length; k += 8)
            Copy8(dst + k, src + k);
    } else if (distance == 1) {
        std::memset(dst, *src, length);
    } else {
        for (quint32 k = 0; k < length; ++k)
            dst[k] = src[k];
    }
}

// How to take a command's fields from its control byte c and the 32-bit word w made of c
// and the next three bytes (c in the top byte): literals = Literals + ((w >> 22) &
// LiteralMask), length = Length + (w & LengthMask), distance = Distance + ((w >>
// DistanceShift) & DistanceMask). Size 0 marks the stop codes.
struct Command {
    quint8 Size;
    quint8 Literals;
    quint8 LiteralMask;
    quint8 DistanceShift;
    quint16 Length;
    quint16 LengthMask;
    quint32 Distance;
    quint32 DistanceMask;
};

std::array<Command, 256> BuildCommandTable() {
    std::array<Command, 256> table{};
    for (quint32 c = 0; c < 256; ++c) {
        Command& t = table[c];
        if (c < 0x80) {
            t = {2, quint8(c & 3), 0, 16, quint16(((c >> 2) & 7) + 3), 0, ((c & 0x60) << 3) + 1, 0xFF};
        } else if (c < 0xC0) {
            t = {3, 0, 3, 8, quint16((c & 0x3F) + 4), 0, 1, 0x3FFF};
        } else if (c < 0xE0) {
            t = {4,    quint8(c & 3),          0,     8, quint16(((c & 0x0C) << 6) + 5),
                 0xFF, ((c & 0x10) << 12) + 1, 0xFFFF};
        } else if (c < 0xFC) {
            t = {1, quint8(((c & 0x1F) + 1) * 4), 0, 0, 0, 0, 0, 0};
        }
    }
    return table;
}

const std::array<Command, 256>& CommandTable() {
    static const std::array<Command, 256> table = BuildCommandTable();
    return table;
}

} // namespace

quint64 RefPackMaxOutput(quint32 storedSize) {
    // Each header byte yields at most a quarter of the longest match; literals yield themselves.
    return (quint64(storedSize) + MaxCommandInput) * (MaxMatch / MaxCommandHeader);
}

qint64 RefPackUnpack(const quint8* in, qint64 available, quint32 storedSize, quint8* out, quint32 dataSize,
                     qint64& produced) {
    produced = 0;
    qint64 ip = 0;
    qint64 p = 0;
    const qint64 end = dataSize;
    auto readError = [&]() {
        produced = p;
        throw EReadError(ReadErrorMessage());
    };
    auto sizeError = [&]() {
        produced = p;
        throw EDBPF2UnCompressionError(rsBadCompressedSize());
    };

    if (available < 2)
        readError();
    const quint8 flags = in[0];
    if (in[1] != 0xFB)
        throw EDBPF2UnCompressionError(rsBadCompressedHeader());
    ip = 2;
    quint64 size = 0;
    qint64 remaining = 0;
    if (flags == 0x80) {
        if (available - ip < 1)
            readError();
        size = quint64(in[ip++]) << 24;
        remaining = qint64(storedSize) - 6;
    } else {
        remaining = qint64(storedSize) - 5;
    }
    if (available - ip < 3)
        readError();
    size |= (quint64(in[ip]) << 16) | (quint64(in[ip + 1]) << 8) | quint64(in[ip + 2]);
    ip += 3;
    if (size != dataSize)
        throw EDBPF2UnCompressionError(rsBadCompressedSize());

    // Far from both ends no command can overrun the input or the output, so the only check
    // left is that a copy does not reach before the start. Each control byte's fields come
    // from a table, so the four command classes cost no branch.
    const qint64 fastInputEnd = available - InputSlack;
    const qint64 fastOutputEnd = end - MaxCommandOutput;
    const auto& table = CommandTable();
    while (remaining > 0 && ip <= fastInputEnd && p <= fastOutputEnd) {
        const Command& command = table[in[ip]];
        if (command.Size == 0)
            break;
        // The control byte and its parameters, first byte highest.
        const quint32 w = (quint32(in[ip]) << 24) | (quint32(in[ip + 1]) << 16) | (quint32(in[ip + 2]) << 8) |
                          quint32(in[ip + 3]);
        const quint32 literals = command.Literals + ((w >> 22) & command.LiteralMask);
        const quint32 length = command.Length + (w & command.LengthMask);
        const quint32 distance = command.Distance + ((w >> command.DistanceShift) & command.DistanceMask);
        ip += command.Size;
        remaining -= qint64(command.Size) + literals;
        Q_ASSERT(ip + BlockCopied(literals) <= available);
        Q_ASSERT(p + BlockCopied(literals) <= end + RefPackOutputSlack);
        CopyLiterals(out + p, in + ip, literals);
        p += literals;
        ip += literals;
        if (qint64(distance) > p) {
            produced = p;
            throw EReadError(ReadErrorMessage());
        }
        CopyMatch(out, p, end, distance, length);
        p += length;
    }

    while (remaining > 0) {
        if (available - ip < MaxCommandHeader) {
            const quint8 c = available - ip >= 1 ? in[ip] : 0;
            const qint64 params = c < 0x80 ? 1 : c < 0xC0 ? 2 : c < 0xE0 ? 3 : 0;
            if (available - ip < 1 + params)
                readError();
        }
        const quint32 c = in[ip++];
        --remaining;
        quint32 literals;
        quint32 length = 0;
        quint32 distance = 0;
        if (c < 0x80) {
            const quint32 b1 = in[ip++];
            remaining -= 1;
            literals = c & 3;
            length = ((c >> 2) & 7) + 3;
            distance = ((c & 0x60) << 3) + b1 + 1;
        } else if (c < 0xC0) {
            const quint32 b1 = in[ip];
            const quint32 b2 = in[ip + 1];
            ip += 2;
            remaining -= 2;
            literals = b1 >> 6;
            length = (c & 0x3F) + 4;
            distance = ((b1 & 0x3F) << 8) + b2 + 1;
        } else if (c < 0xE0) {
            const quint32 b1 = in[ip];
            const quint32 b2 = in[ip + 1];
            const quint32 b3 = in[ip + 2];
            ip += 3;
            remaining -= 3;
            literals = c & 3;
            length = ((c & 0x0C) << 6) + b3 + 5;
            distance = ((c & 0x10) << 12) + (b1 << 8) + b2 + 1;
        } else if (c < 0xFC) {
            literals = ((c & 0x1F) + 1) * 4;
        } else {
            literals = c & 3;
            if (qint64(literals) > remaining)
                literals = quint32(remaining);
        }

        if (literals != 0) {
            if (available - ip < qint64(literals))
                readError();
            if (qint64(literals) > end - p)
                sizeError();
            if (available - ip >= InputSlack) {
                Q_ASSERT(ip + BlockCopied(literals) <= available);
                Q_ASSERT(p + BlockCopied(literals) <= end + RefPackOutputSlack);
                CopyLiterals(out + p, in + ip, literals);
            } else {
                std::memcpy(out + p, in + ip, literals);
            }
            p += literals;
            ip += literals;
            remaining -= literals;
        }

        if (length != 0) {
            if (qint64(distance) > p)
                readError();
            if (qint64(length) > end - p)
                sizeError();
            CopyMatch(out, p, end, distance, length);
            p += length;
        }
    }
    Q_ASSERT(ip <= available && p <= end);
    produced = p;
    if (p != end)
        throw EDBPF2UnCompressionError(rsBadCompressedSize());
    return ip;
}
