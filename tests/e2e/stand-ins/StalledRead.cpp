// Loaded into the program by a signal test (LD_PRELOAD): a read of a file
// whose name ends in PBV_STALL_SUFFIX never returns, as on a slow disk with
// a huge list, and the file PBV_STALL_MARK is made when one stalls. Only a
// signal that ends the process ends the read.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

bool stalls(int fd)
{
    const char* suffix = getenv("PBV_STALL_SUFFIX");
    if (!suffix || !*suffix)
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t wanted = strlen(suffix);
    return size_t(length) >= wanted && strcmp(path + length - wanted, suffix) == 0;
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    using Read = ssize_t (*)(int, void*, size_t);
    static const auto real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    if (stalls(fd)) {
        if (const char* mark = getenv("PBV_STALL_MARK"))
            close(open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
        for (;;)
            pause();
    }
    return real(fd, buffer, count);
}
