#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EDBPF2DecoderError, Exception)
TW_DECLARE_EXCEPTION(EDBPF2HeaderError, EDBPF2DecoderError)
TW_DECLARE_EXCEPTION(EDBPF2UnCompressionError, EDBPF2DecoderError)
TW_DECLARE_EXCEPTION(EDBPF2ItemDecodingError, EDBPF2DecoderError)
TW_DECLARE_EXCEPTION(EDBPF2EntryTooLargeError, EDBPF2DecoderError)

// The package reader's messages.
inline QString rsBadHeader() {
    return QStringLiteral("Неверный заголовок файла");
}
inline QString rsBadHeaderVersion() {
    return QStringLiteral("Неверная версия заголовка файла");
}
inline QString rsBadIndexType() {
    return QStringLiteral("Неверный тип индекса");
}
inline QString rsBadCompressedHeader() {
    return QStringLiteral("Неверный заголовок сжатого блока");
}
inline QString rsBadCompressedSize() {
    return QStringLiteral("Неверный размер сжатого блока");
}
// The entry's key, its size and the limit, in bytes.
inline QString rsEntryTooLarge() {
    return QStringLiteral("Entry %s holds %s bytes, over the limit of %s bytes");
}
