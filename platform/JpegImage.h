#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// The largest picture decoded. A header can claim far more in a few bytes, and
// libjpeg would allocate for the claim before it finds the data missing.
inline constexpr qint64 MaxJpegPixels = 4096 * 4096;

// Decodes JPEG data with libjpeg straight to greyscale, with at most 236 grey
// levels. Corrupt or truncated data, and a picture larger than MaxJpegPixels,
// throw PlatformError.
QImage decodeGreyJpeg(QByteArrayView data);
