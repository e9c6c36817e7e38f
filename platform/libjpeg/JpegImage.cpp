#include "platform/JpegImage.h"

#include "core/PlatformError.h"

#include <QFile>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace {

constexpr int kGreyLevels = 236;

// libjpeg reports errors by calling error_exit, which must not return: jump
// back to the decoder, which turns it into an exception once libjpeg's state
// is released. Warnings (such as data that ends early) count as errors too.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        onError(info);
}

// 256 input levels onto 236, spread back over 0..255.
const std::array<uchar, 256>& greyTable()
{
    static const std::array<uchar, 256> table = [] {
        std::array<uchar, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const int level = (v * (kGreyLevels - 1) + 127) / 255;
            t[v] = uchar((level * 255 + (kGreyLevels - 1) / 2) / (kGreyLevels - 1));
        }
        return t;
    }();
    return table;
}

} // namespace

QImage decodeGreyJpeg(QByteArrayView data)
{
    // Everything the jump may find changed lives on the heap, not in this
    // frame, whose locals would be indeterminate after a longjmp.
    struct Decoder {
        jpeg_decompress_struct info{};
        ErrorManager errors{};
        QImage image;
    };
    const auto decoder = std::make_unique<Decoder>();
    jpeg_decompress_struct& info = decoder->info;
    info.err = jpeg_std_error(&decoder->errors.base);
    decoder->errors.base.error_exit = onError;
    decoder->errors.base.emit_message = onMessage;
    if (setjmp(decoder->errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw PlatformError(QStringLiteral("JPEG-Fehler: %1").arg(QString::fromLocal8Bit(decoder->errors.message)));
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (qint64(info.image_width) * info.image_height > MaxJpegPixels) {
        jpeg_destroy_decompress(&info);
        throw PlatformError(QStringLiteral("JPEG-Fehler: Bild zu groß"));
    }
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    QImage& image = decoder->image;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_Grayscale8);
    if (image.isNull()) {
        jpeg_destroy_decompress(&info);
        throw PlatformError(QStringLiteral("JPEG-Fehler: Bild zu groß"));
    }
    const auto& table = greyTable();
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
        for (int x = 0; x < image.width(); ++x)
            row[x] = table[row[x]];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(image);
}
