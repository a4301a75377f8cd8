#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What a JPEG file says of itself once libjpeg has decoded it.
struct JpegPicture {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    bool Progressive = false;
    bool YCbCr = false;
    // The first two quantisation tables, in natural order.
    std::array<std::array<std::uint16_t, 64>, 2> Tables{};
    // The decoded pixels, red, green and blue bytes, row after row.
    QByteArray Rgb;

    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const;
};

// Decodes the file; nothing when it is no JPEG libjpeg can decode.
std::optional<JpegPicture> ReadJpeg(const QString& fileName);

// The two quantisation tables libjpeg's encoder uses at the quality, in natural order.
std::array<std::array<std::uint16_t, 64>, 2> JpegTablesAt(int quality);

// Whether two colours 0xRRGGBB differ by at most tolerance in each channel.
bool NearColour(std::uint32_t colour, std::uint32_t expected, int tolerance = 12);
