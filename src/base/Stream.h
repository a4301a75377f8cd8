#pragma once

#include <QtGlobal>

#include <cstring>

enum class SeekOrigin { Begin, Current, End };

// The position a seek by offset from origin aims at, for a stream at position of size bytes.
qint64 SeekTarget(qint64 offset, SeekOrigin origin, qint64 position, qint64 size);

// A seekable byte stream. Read and Write move at most the given count; ReadBuffer and
// WriteBuffer move exactly that count or raise EReadError / EWriteError.
class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    virtual qint64 Read(void* buffer, qint64 count) = 0;
    virtual qint64 Write(const void* buffer, qint64 count) = 0;
    // Returns the new position.
    virtual qint64 Seek(qint64 offset, SeekOrigin origin) = 0;
    virtual qint64 Size() const = 0;
    virtual void SetSize(qint64 size) = 0;
    virtual qint64 Position() const = 0;
    void SetPosition(qint64 position) { Seek(position, SeekOrigin::Begin); }
    // Moves the position only; a skip past the end fails at the next read.
    void Skip(qint64 count) { Seek(count, SeekOrigin::Current); }
    qint64 Remaining() const;

    virtual void ReadBuffer(void* buffer, qint64 count);
    virtual void WriteBuffer(const void* buffer, qint64 count);
    // Copies exactly count bytes from source's position to this stream's position.
    void CopyFrom(TStream& source, qint64 count);

    quint8 ReadU8() { return ReadValue<quint8>(); }
    quint16 ReadU16() { return ReadValue<quint16>(); }
    quint32 ReadU32() { return ReadValue<quint32>(); }
    qint32 ReadI32() { return ReadValue<qint32>(); }
    quint64 ReadU64() { return ReadValue<quint64>(); }
    float ReadF32() { return ReadValue<float>(); }
    bool ReadBool() { return ReadU8() != 0; }

    void WriteU8(quint8 v) { WriteValue(v); }
    void WriteU16(quint16 v) { WriteValue(v); }
    void WriteU32(quint32 v) { WriteValue(v); }
    void WriteI32(qint32 v) { WriteValue(v); }
    void WriteU64(quint64 v) { WriteValue(v); }
    void WriteF32(float v) { WriteValue(v); }

private:
    // The formats are little-endian, like the machines the program runs on.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "little-endian host expected");
    template <typename T>
    T ReadValue() {
        T v;
        ReadBuffer(&v, sizeof v);
        return v;
    }
    template <typename T>
    void WriteValue(T v) {
        WriteBuffer(&v, sizeof v);
    }
};
