#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decodes JPEG data with libjpeg straight to greyscale, with at most 236 grey
// levels. Corrupt or truncated data throws PlatformError.
QImage decodeGreyJpeg(QByteArrayView data);
