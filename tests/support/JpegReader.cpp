#include "JpegReader.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct ReaderErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Return;
};

void LeaveDecoder(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ReaderErrors*>(info->err)->Return, 1);
}

// Plain data only in this frame, which longjmp may leave.
bool Decode(const QByteArray& bytes, JpegPicture& picture, unsigned char* rows) {
    jpeg_decompress_struct info{};
    ReaderErrors errors{};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = LeaveDecoder;
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    picture.Width = int(info.image_width);
    picture.Height = int(info.image_height);
    picture.Components = info.num_components;
    picture.Progressive = info.progressive_mode;
    picture.YCbCr = info.jpeg_color_space == JCS_YCbCr;
    for (int table = 0; table < 2; ++table)
        if (info.quant_tbl_ptrs[table])
            for (int i = 0; i < 64; ++i)
                picture.Tables[size_t(table)][size_t(i)] = info.quant_tbl_ptrs[table]->quantval[i];
    if (!rows) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rows + std::size_t(info.output_scanline) * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::uint32_t JpegPicture::Pixel(int x, int y) const {
    const auto* rgb =
        reinterpret_cast<const unsigned char*>(Rgb.constData()) + (qsizetype(y) * Width + x) * 3;
    return std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
}

std::optional<JpegPicture> ReadJpeg(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    JpegPicture picture;
    if (!Decode(bytes, picture, nullptr) || picture.Components != 3)
        return std::nullopt;
    picture.Rgb = QByteArray(qsizetype(picture.Width) * picture.Height * 3, '\0');
    if (!Decode(bytes, picture, reinterpret_cast<unsigned char*>(picture.Rgb.data())))
        return std::nullopt;
    return picture;
}

std::array<std::array<std::uint16_t, 64>, 2> JpegTablesAt(int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    info.input_components = 3;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::array<std::array<std::uint16_t, 64>, 2> tables{};
    for (int table = 0; table < 2; ++table)
        for (int i = 0; i < 64; ++i)
            tables[size_t(table)][size_t(i)] = info.quant_tbl_ptrs[table]->quantval[i];
    jpeg_destroy_compress(&info);
    return tables;
}

bool NearColour(std::uint32_t colour, std::uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int a = int(colour >> shift & 0xFF);
        const int b = int(expected >> shift & 0xFF);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}
