#include "base/StreamRange.h"

#include "base/Exceptions.h"

#include <algorithm>

qint64 TStreamRange::Read(void* buffer, qint64 count) {
    if (count <= 0 || FPosition < 0 || FPosition >= FSize)
        return 0;
    FSource.SetPosition(FStart + FPosition);
    const qint64 n = FSource.Read(buffer, std::min(count, FSize - FPosition));
    FPosition += std::max<qint64>(n, 0);
    return n;
}

qint64 TStreamRange::Seek(qint64 offset, SeekOrigin origin) {
    FPosition = SeekTarget(offset, origin, FPosition, FSize);
    return FPosition;
}

void TStreamRange::SetSize(qint64) {
    throw EWriteError(WriteErrorMessage());
}
