#pragma once

#include <QImage>

// One of the pictures the program carries, by its number (105 to 108),
// decoded to grey.
QImage programPicture(int number);
