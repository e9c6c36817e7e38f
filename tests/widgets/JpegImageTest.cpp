/*
 * Decodes the program's built-in JPEG pictures and damaged copies of them. Good data must give
 * grey images of known sizes, and bad data must end in a PlatformError.
 */
#include "ui/dialogs/ProgramPictures.h"
#include "platform/JpegImage.h"
#include "core/PlatformError.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Returns empty data if the resource is missing; the callers that alter the bytes rely on finding
// real data.
QByteArray pictureData(int number)
{
    QFile file(QStringLiteral(":/pictures/picture%1.jpg").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(JpegImage, ProgramPicturesDecodeToGreyOfTheirSizes)
{
    const std::pair<int, QSize> pictures[] = {{105, {179, 400}}, {106, {173, 99}}, {107, {241, 45}}, {108, {400, 256}}};
    for (const auto& [number, size] : pictures) {
        const QImage image = programPicture(number);
        EXPECT_EQ(image.size(), size) << number;
        EXPECT_EQ(image.format(), QImage::Format_Grayscale8) << number;
        QSet<uchar> levels;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                levels.insert(row[x]);
        }
        EXPECT_LE(levels.size(), 236) << number;
        // More than a handful of greys shows that a picture was decoded and not just an even area
        // of the right size.
        EXPECT_GT(levels.size(), 8) << number;
    }
}

TEST(JpegImage, BrokenDataGivesAnErrorNotACrash)
{
    const QByteArray good = pictureData(108);
    ASSERT_FALSE(good.isEmpty());
    QByteArray flipped = good;
    // Inverts 64 bytes in the middle, past the headers, so the damage lies in the compressed data.
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i)
        flipped[i] = char(~flipped[i]);
    const std::pair<const char*, QByteArray> broken[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a and so on")},
        {"header only", good.left(200)},
        {"truncated", good.left(good.size() / 2)},
        {"corrupt", flipped},
    };
    for (const auto& [name, data] : broken)
        EXPECT_THROW(decodeGreyJpeg(data), PlatformError) << name;
}

} // namespace

// The frame header sits at a fixed place in a JPEG libjpeg writes; libjpeg
// would allocate for what it claims before it finds the data missing.
TEST(JpegImage, HeaderClaimingAnAbsurdSizeIsRefusedBeforeDecoding)
{
    const QByteArray good = pictureData(106);
    for (const QSize claim : {QSize(65279, 55551), QSize(4097, 4097), QSize(65500, 65500)}) {
        QByteArray data = good;
        qsizetype frame = data.indexOf("\xFF\xC0");
        if (frame < 0)
            frame = data.indexOf("\xFF\xC2");
        ASSERT_GE(frame, 0);
        // After the two marker bytes come two of length and one of precision, then height and
        // width, high byte first. A height of 4097 is 0x1001 and is written as 0x10, 0x01.
        data[frame + 5] = char(claim.height() >> 8);
        data[frame + 6] = char(claim.height() & 0xFF);
        data[frame + 7] = char(claim.width() >> 8);
        data[frame + 8] = char(claim.width() & 0xFF);
        try {
            decodeGreyJpeg(data);
            ADD_FAILURE() << claim.width() << "x" << claim.height() << " decoded";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("JPEG-Fehler: Bild zu groß"));
        }
    }
}
