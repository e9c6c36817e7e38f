#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decodes JPEG data with libjpeg straight to greyscale, with at most 236 grey
// levels. Corrupt or truncated data throws PlatformError.
QImage decodeGreyJpeg(QByteArrayView data);

// One of the pictures the program carries, by its number (105 to 108).
QImage programPicture(int number);
