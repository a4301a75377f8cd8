#include "cli/StdoutStream.h"

#include <cstdio>

qint64 TStdoutStream::Write(const void* buffer, qint64 count) {
    const size_t written = std::fwrite(buffer, 1, size_t(count), stdout);
    FWritten += qint64(written);
    return qint64(written);
}

qint64 TStdoutStream::Seek(qint64 offset, SeekOrigin origin) {
    // Only the position already reached can be sought.
    SeekTarget(offset, origin, FWritten, FWritten);
    return FWritten;
}
