#include "RefPackReference.h"

#include <algorithm>

ERefPackReferenceResult RefPackReferenceUnpack(const quint8* in, qint64 available, quint32 storedSize,
                                               quint8* out, quint32 dataSize, qint64& produced,
                                               qint64& used) {
    using R = ERefPackReferenceResult;
    qint64 ip = 0;
    qint64 op = 0;
    auto finish = [&](R result) {
        produced = op;
        used = ip;
        return result;
    };
    if (available < 2)
        return finish(R::ReadFailed);
    const quint8 flags = in[0];
    if (in[1] != 0xFB)
        return finish(R::BadHeader);
    ip = 2;
    const int sizeBytes = flags == 0x80 ? 4 : 3;
    if (available - ip < sizeBytes)
        return finish(R::ReadFailed);
    quint64 size = 0;
    for (int i = 0; i < sizeBytes; ++i)
        size = size << 8 | in[ip++];
    if (size != dataSize)
        return finish(R::BadSize);

    qint64 remaining = qint64(storedSize) - ip;
    while (remaining > 0) {
        if (ip >= available)
            return finish(R::ReadFailed);
        const quint32 c = in[ip++];
        --remaining;
        const int params = c < 0x80 ? 1 : c < 0xC0 ? 2 : c < 0xE0 ? 3 : 0;
        quint32 b[3] = {0, 0, 0};
        for (int i = 0; i < params; ++i) {
            if (ip >= available)
                return finish(R::ReadFailed);
            b[i] = in[ip++];
            --remaining;
        }
        quint32 literals = 0, length = 0, distance = 0;
        if (c < 0x80) {
            literals = c & 3;
            length = ((c >> 2) & 7) + 3;
            distance = ((c & 0x60) << 3) + b[0] + 1;
        } else if (c < 0xC0) {
            literals = b[0] >> 6;
            length = (c & 0x3F) + 4;
            distance = ((b[0] & 0x3F) << 8) + b[1] + 1;
        } else if (c < 0xE0) {
            literals = c & 3;
            length = ((c & 0x0C) << 6) + b[2] + 5;
            distance = ((c & 0x10) << 12) + (b[0] << 8) + b[1] + 1;
        } else if (c < 0xFC) {
            literals = ((c & 0x1F) + 1) * 4;
        } else {
            literals = quint32(std::min<qint64>(c & 3, remaining));
        }
        if (available - ip < qint64(literals))
            return finish(R::ReadFailed);
        for (quint32 k = 0; k < literals; ++k) {
            if (op >= qint64(dataSize))
                return finish(R::BadSize);
            out[op++] = in[ip++];
        }
        remaining -= literals;
        for (quint32 k = 0; k < length; ++k) {
            if (op < qint64(distance))
                return finish(R::ReadFailed);
            if (op >= qint64(dataSize))
                return finish(R::BadSize);
            out[op] = out[op - distance];
            ++op;
        }
    }
    return finish(op == qint64(dataSize) ? R::Done : R::BadSize);
}
