#pragma once

#include "base/Stream.h"

// A read-only window onto bytes of a stream that the caller keeps: Size bytes from Start
// on. Every read places the stream anew, so windows and other users may share it.
class TStreamRange : public TStream {
public:
    TStreamRange(TStream& source, qint64 start, qint64 size) : FSource(source), FStart(start), FSize(size) {}

    qint64 Read(void* buffer, qint64 count) override;
    // Nothing is written; WriteBuffer raises EWriteError.
    qint64 Write(const void*, qint64) override { return 0; }
    qint64 Seek(qint64 offset, SeekOrigin origin) override;
    qint64 Size() const override { return FSize; }
    // Raises EWriteError.
    void SetSize(qint64 size) override;
    qint64 Position() const override { return FPosition; }

private:
    TStream& FSource;
    qint64 FStart;
    qint64 FSize;
    qint64 FPosition = 0;
};
