#pragma once

#include "core/words/WordList.h"

// The 668 words the first data source is made of, carried in the program as a
// data source file of its own and read by the same reader.
WordList builtInWords();
