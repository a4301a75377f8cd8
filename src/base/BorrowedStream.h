#pragma once

#include "base/Stream.h"

// A stream that works on a stream the caller keeps, for owners that free what they are
// given: the bytes outlive the owner.
class TBorrowedStream : public TStream {
public:
    explicit TBorrowedStream(TStream& target) : FTarget(target) {}

    qint64 Read(void* buffer, qint64 count) override { return FTarget.Read(buffer, count); }
    qint64 Write(const void* buffer, qint64 count) override { return FTarget.Write(buffer, count); }
    qint64 Seek(qint64 offset, SeekOrigin origin) override { return FTarget.Seek(offset, origin); }
    qint64 Size() const override { return FTarget.Size(); }
    void SetSize(qint64 size) override { FTarget.SetSize(size); }
    qint64 Position() const override { return FTarget.Position(); }
    void ReadBuffer(void* buffer, qint64 count) override { FTarget.ReadBuffer(buffer, count); }
    void WriteBuffer(const void* buffer, qint64 count) override { FTarget.WriteBuffer(buffer, count); }

private:
    TStream& FTarget;
};
