/*
 * Reads picture 105, say, from the resource :/pictures/picture105.jpg and decodes it; a failed
 * open throws PlatformError.
 */
#include "ui/dialogs/ProgramPictures.h"

#include "platform/JpegImage.h"
#include "core/PlatformError.h"

#include <QFile>

QImage programPicture(int number)
{
    QFile file(QStringLiteral(":/pictures/picture%1.jpg").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError::cannotOpen(file.fileName());
    return decodeGreyJpeg(file.readAll());
}
