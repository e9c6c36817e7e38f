// The JPEG decoder on arbitrary bytes: an image or a PlatformError, nothing
// else, and never more memory than a sensible picture needs.
#include "FuzzCheck.h"

#include "platform/JpegImage.h"
#include "core/PlatformError.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const QImage image = decodeGreyJpeg(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        check(image.format() == QImage::Format_Grayscale8, "a decoded picture is grey");
        check(qint64(image.width()) * image.height() <= MaxJpegPixels, "no picture beyond the size limit");
        bool levels[256] = {};
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (!levels[row[x]]) {
                    levels[row[x]] = true;
                    ++count;
                }
            }
        }
        check(count <= 236, "at most 236 grey levels");
    } catch (const PlatformError&) {
    }
    return 0;
}
