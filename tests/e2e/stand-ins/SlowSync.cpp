// Loaded into the program by a crash-safe saving test (LD_PRELOAD): each
// flush to the disk takes 20 ms, so that a write of a small file lasts long
// enough for a kill to land in it.
#include <dlfcn.h>
#include <time.h>

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    const timespec pause{0, 20'000'000};
    nanosleep(&pause, nullptr);
    return real(fd);
}
