#include "report/JpegFile.h"

#include "base/ReplaceFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg reports a failure by calling error_exit, which must not return.
struct TJpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
};

void LeaveEncoder(j_common_ptr info) {
    auto* errors = reinterpret_cast<TJpegErrors*>(info->err);
    info->err->format_message(info, errors->Message);
    std::longjmp(errors->Return, 1);
}

// Only plain data lives in this frame, so leaving it by longjmp skips no destructor.
bool Encode(const TRgbPixels& pixels, int quality, unsigned char** output, unsigned long* size,
            TJpegErrors& errors) {
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = LeaveEncoder;
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, size);
    info.image_width = static_cast<JDIMENSION>(pixels.Width);
    info.image_height = static_cast<JDIMENSION>(pixels.Height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.Bits + pixels.Stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const TRgbPixels& pixels, int quality) {
    if (!pixels.Bits || pixels.Width < 1 || pixels.Height < 1 || pixels.Width > JPEG_MAX_DIMENSION ||
        pixels.Height > JPEG_MAX_DIMENSION || pixels.Stride < qsizetype(pixels.Width) * 3)
        throw EJpegError(QStringLiteral("A picture of %1 by %2 pixels cannot be written as JPEG")
                             .arg(pixels.Width)
                             .arg(pixels.Height));
    unsigned char* output = nullptr;
    unsigned long size = 0;
    TJpegErrors errors{};
    const bool encoded = Encode(pixels, quality, &output, &size, errors);
    QByteArray bytes;
    if (encoded)
        bytes = QByteArray(reinterpret_cast<const char*>(output), qsizetype(size));
    std::free(output);
    if (!encoded)
        throw EJpegError(
            QStringLiteral("The JPEG encoder failed: %1").arg(QString::fromLocal8Bit(errors.Message)));
    return bytes;
}

void WriteJpegFile(const QString& fileName, const TRgbPixels& pixels, int quality) {
    ReplaceFileWith(fileName, EncodeJpeg(pixels, quality));
}
