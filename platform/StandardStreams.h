#pragma once

// Lockers start the program with standard output and error closed
// (xautolock does): the next file opened would take their numbers, and every
// warning written to them would land in it. Points each closed one of the
// three at /dev/null; call it before anything opens a file.
void keepStandardStreamsOpen();
