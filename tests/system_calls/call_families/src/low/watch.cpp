// Calls of the system without the leading :: and without an include of
// their own (another header brought them in); a member's call is no call of
// the system.
#include <filesystem>

template <typename Journal>
int keep(int fd, Journal& journal, const char* name) {
    int sum = fsync(fd);
    sum += journal.fsync(fd);
    void* library = ::dlopen(name, 0);
    sum += inotify_add_watch(fd, name, 0);
    return sum + (library != nullptr ? 1 : 0);
}
