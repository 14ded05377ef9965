// The platform's own calls are allowed.
#include <sys/stat.h>

long sizeOf(const char* path) {
    struct stat s {};
    return ::stat(path, &s) == 0 ? static_cast<long>(s.st_size) : -1;
}
