#pragma once

#include "base/Stream.h"

// A write-only stream to standard output, written from start to end; a failed write
// raises EWriteError.
class TStdoutStream : public TStream {
public:
    qint64 Read(void*, qint64) override { return 0; }
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FWritten; }
    void SetSize(qint64) override {}
    qint64 Position() const override { return FWritten; }

private:
    qint64 FWritten = 0;
};
