#pragma once

#include "base/Stream.h"

#include <QString>

struct TDBPF2LoadedItem;
class TFieldVisitor;

// Base of every resource decoder. A decoder reads from a stream it does not own.
class TDBPF2ItemDecoder {
public:
    TDBPF2ItemDecoder() = default;
    explicit TDBPF2ItemDecoder(TStream* stream) : FStream(stream) {}
    TDBPF2ItemDecoder(const TDBPF2ItemDecoder&) = delete;
    TDBPF2ItemDecoder& operator=(const TDBPF2ItemDecoder&) = delete;
    virtual ~TDBPF2ItemDecoder() = default;

    virtual void Decode(TStream* stream) = 0;
    // Names each decoded field once, in the decoder's field order.
    virtual void VisitFields(TFieldVisitor& visitor) const = 0;
    void DetachStream() { FStream = nullptr; }

    // Length in 7-bit groups (a byte count), then UTF-16 high byte first.
    static QString ReadString7BE(TStream& stream);
    // int32 character count, then UTF-16 low byte first; the text ends at the first NUL.
    static QString ReadString32LE(TStream& stream);
    // count UTF-16 characters, low byte first, cut at the first NUL; the stream moves past
    // all of them. A negative count fails the read.
    static QString ReadText16LE(TStream& stream, qint32 count);

    TStream* FStream = nullptr;
    // The loaded package entry this decoder is attached to, or nullptr.
    TDBPF2LoadedItem* FItem = nullptr;

protected:
    // The start every Decode shares: keeps the stream and moves it to its start. False
    // when there is no stream, and nothing is to be read.
    bool BeginDecode(TStream* stream);
};
