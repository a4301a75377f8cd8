#include "base/Stream.h"

#include "base/Exceptions.h"

#include <algorithm>
#include <vector>

qint64 SeekTarget(qint64 offset, SeekOrigin origin, qint64 position, qint64 size) {
    switch (origin) {
    case SeekOrigin::Begin:
        return offset;
    case SeekOrigin::Current:
        return position + offset;
    case SeekOrigin::End:
        return size + offset;
    }
    return offset;
}

qint64 TStream::Remaining() const {
    return std::max<qint64>(0, Size() - Position());
}

void TStream::ReadBuffer(void* buffer, qint64 count) {
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError(ReadErrorMessage());
}

void TStream::WriteBuffer(const void* buffer, qint64 count) {
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(WriteErrorMessage());
}

void TStream::CopyFrom(TStream& source, qint64 count) {
    if (count < 0)
        throw EReadError(ReadErrorMessage());
    // Never allocate more than the source can deliver.
    if (count > source.Remaining())
        throw EReadError(ReadErrorMessage());
    constexpr qint64 chunk = 64 * 1024;
    std::vector<char> buffer(static_cast<size_t>(std::min(count, chunk)));
    while (count > 0) {
        const qint64 n = std::min(count, chunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        count -= n;
    }
}
