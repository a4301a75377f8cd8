#pragma once

#include "base/Exceptions.h"

#include <QByteArray>
#include <QString>

// Rows of 24-bit pixels, red, green and blue bytes, top row first.
struct TRgbPixels {
    const unsigned char* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    // Bytes from one row to the next.
    qsizetype Stride = 0;
};

TW_DECLARE_EXCEPTION(EJpegError, Exception)

inline constexpr int JpegQuality = 90;

// Encodes the pixels as a baseline JPEG of three colour components. Raises EJpegError
// when the sizes are not ones a JPEG can hold or the encoder fails.
QByteArray EncodeJpeg(const TRgbPixels& pixels, int quality = JpegQuality);

// Writes the pixels as a JPEG file beside the target and renames it into place; on any
// failure no file is left and the target stays as it was (the file's errors of
// TReplaceFile, or EJpegError).
void WriteJpegFile(const QString& fileName, const TRgbPixels& pixels, int quality = JpegQuality);
