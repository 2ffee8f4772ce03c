/*
 * Encodes all images as PNG first, because each directory entry needs the size of its image and
 * the offset where it starts. The header, the directory and the image data then follow in one byte
 * array.
 */
#include "ico_writer.h"

#include <stdexcept>

#include <QBuffer>

namespace sortiemill::media {
namespace {

void put_u8(QByteArray& out, int value) { out.append(static_cast<char>(value & 0xff)); }
void put_u16(QByteArray& out, int value) {
    put_u8(out, value);
    // Low byte first: 0x0120 is written as 20 01.
    put_u8(out, value >> 8);
}
void put_u32(QByteArray& out, qsizetype value) {
    put_u16(out, static_cast<int>(value & 0xffff));
    put_u16(out, static_cast<int>((value >> 16) & 0xffff));
}

// The buffer writes straight into the returned array. Converting to ARGB32 makes the pixels match
// the 32 bits that the directory entry states.
QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw std::runtime_error("could not encode an icon image as PNG");
    return bytes;
}

}  // namespace

QByteArray ico_file(const QList<QImage>& images) {
    // Layout: a 6-byte header (reserved 0, type 1 = icon, entry count), a 16-byte directory
    // entry per image, then the images; all numbers little-endian.
    constexpr int HEADER = 6;
    constexpr int ENTRY = 16;
    QList<QByteArray> encoded;
    for (const QImage& image : images) {
        // A null image has width 0 and is rejected here too.
        if (image.width() != image.height() || image.width() > 256 || image.width() < 1)
            throw std::runtime_error("icon images must be square and at most 256 pixels");
        encoded.append(png_bytes(image));
    }
    QByteArray out;
    put_u16(out, 0);
    put_u16(out, 1);
    put_u16(out, static_cast<int>(images.size()));
    // Offsets count from the start of the file: with four images the first one begins at 6 + 4 *
    // 16 = 70.
    qsizetype offset = HEADER + ENTRY * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int pixels = images[i].width();
        put_u8(out, pixels == 256 ? 0 : pixels);  // 0 stands for 256
        put_u8(out, pixels == 256 ? 0 : pixels);
        put_u8(out, 0);   // no palette
        put_u8(out, 0);   // reserved
        put_u16(out, 1);  // colour planes
        put_u16(out, 32);  // bits per pixel
        put_u32(out, encoded[i].size());
        put_u32(out, offset);
        offset += encoded[i].size();
    }
    // Must keep the order of the directory, since the offsets were summed in that order.
    for (const QByteArray& image : encoded) out.append(image);
    return out;
}

}  // namespace sortiemill::media
