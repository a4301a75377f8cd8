#include "dbpf/ItemDecoder.h"

#include "base/Exceptions.h"

#include <QtEndian>

#include <vector>

namespace {

// Refuses a string longer than what is left before allocating room for it.
void RequireRemaining(TStream& stream, qint64 bytes) {
    if (bytes > stream.Remaining())
        throw EReadError(ReadErrorMessage());
}

} // namespace

bool TDBPF2ItemDecoder::BeginDecode(TStream* stream) {
    FStream = stream;
    if (!stream)
        return false;
    stream->SetPosition(0);
    return true;
}

QString TDBPF2ItemDecoder::ReadString7BE(TStream& stream) {
    quint32 length = 0;
    int shift = 0;
    quint8 byte;
    do {
        byte = stream.ReadU8();
        // Groups past the accumulator's 32 bits are read and dropped.
        if (shift < 32)
            length |= quint32(byte & 0x7F) << shift;
        shift += 7;
    } while (byte & 0x80);
    const qint32 count = qint32(length) / 2;
    if (count <= 0)
        return {};
    RequireRemaining(stream, qint64(count) * 2);
    std::vector<quint16> raw(static_cast<size_t>(count));
    stream.ReadBuffer(raw.data(), qint64(count) * 2);
    QString text(count, Qt::Uninitialized);
    for (qint32 i = 0; i < count; ++i)
        text[i] = QChar(qFromBigEndian(raw[static_cast<size_t>(i)]));
    return text;
}

QString TDBPF2ItemDecoder::ReadString32LE(TStream& stream) {
    return ReadText16LE(stream, stream.ReadI32());
}

QString TDBPF2ItemDecoder::ReadText16LE(TStream& stream, qint32 count) {
    if (count < 0)
        throw EReadError(ReadErrorMessage());
    if (count == 0)
        return {};
    RequireRemaining(stream, qint64(count) * 2);
    std::vector<char16_t> raw(static_cast<size_t>(count));
    stream.ReadBuffer(raw.data(), qint64(count) * 2);
    qsizetype length = 0;
    while (length < count && raw[static_cast<size_t>(length)] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar*>(raw.data()), length);
}
