# Fails on a call of the operating system outside src/platform, in src/ and
# tools/: an include of a POSIX header (<unistd.h>, <fcntl.h>, <dlfcn.h>,
# <sys/...>, ...); a call of one of its functions written as ::name( as this
# code calls them; a call of the functions whose names are the system's alone
# (fsync, pwrite, mmap, flock, inotify_add_watch, dlopen, ...) however
# written, as a header included on the way makes them callable; the C
# library's file calls (fopen, popen, tmpfile, rename, system); and the
# std::filesystem calls that ask or change the file system (exists,
# is_directory, absolute, directory_iterator, equivalent, rename, remove,
# create_directories, ...; a path's own members ask nothing); and the C++
# library's file streams made (std::ifstream, std::ofstream, std::fstream,
# their buffer). String streams are no call; std::remove is not counted, being also
# an algorithm. Comments are skipped.
#   cmake -DROOT=<tree> [-DPENDING=<files>] -P check_system_calls.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_system_calls: ROOT is not set")
endif()

# Files whose system calls are still to move into src/platform, each on a
# branch of its own; an entry goes when its branch is merged. A file on the
# list that makes no system call any more fails the check, so that the list
# only shrinks.
if(NOT DEFINED PENDING)
  set(PENDING "")
endif()

set(headers "#[ \t]*include[ \t]*<(unistd|fcntl|dirent|poll|termios|spawn|signal|pwd|grp|dlfcn|sys/[a-z_]+)\\.h>")
set(posix "fopen|fdopen|freopen|fclose|popen|pclose|tmpfile|system|dlopen|dlsym|dlclose|dlerror|inotify_init|inotify_init1|inotify_add_watch|inotify_rm_watch|fanotify_init|fanotify_mark|socket|connect|bind|listen|accept|epoll_create|epoll_create1|epoll_ctl|epoll_wait|eventfd|sync_file_range|posix_fadvise|madvise|mprotect|mlock|posix_spawn|posix_spawnp|setenv|unsetenv|putenv|open|openat|creat|close|read|write|pread|pwrite|readv|writev|lseek|fsync|fdatasync|sync|syncfs|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|readlink|flock|fcntl|ioctl|stat|fstat|lstat|fstatat|statfs|statvfs|fstatvfs|mmap|munmap|msync|ftruncate|truncate|mkdir|mkdirat|rmdir|chmod|fchmod|chown|fchown|utimensat|futimens|dup|dup2|dup3|pipe|pipe2|fork|vfork|execv|execve|execvp|execl|execlp|waitpid|wait|kill|raise|getpid|getppid|sigaction|sigprocmask|pthread_sigmask|signal|mkstemp|mkostemp|access|faccessat|chdir|getcwd|opendir|readdir|closedir|umask|isatty|posix_fallocate|fallocate|sendfile|copy_file_range|getrlimit|setrlimit|nanosleep|usleep|sleep|select|poll|remove")
# Names no function of this code takes, caught without the leading ::.
set(bare "fsync|fdatasync|pwrite|pwrite64|pread|pread64|fcntl|flock|mmap|munmap|msync|ftruncate|lseek|fstat|lstat|fstatat|openat|renameat|renameat2|unlinkat|statvfs|fstatvfs|fopen|fdopen|freopen|popen|pclose|tmpfile|opendir|readdir|closedir|mkstemp|mkostemp|symlink|readlink|sendfile|ioctl|posix_fallocate|fallocate|copy_file_range|dlopen|dlsym|dlclose|inotify_init|inotify_init1|inotify_add_watch|inotify_rm_watch|fanotify_init|fanotify_mark|epoll_create1|epoll_ctl|epoll_wait|sigaction|sigprocmask|pthread_sigmask|waitpid|execve|execvp|fork|vfork|getrlimit|setrlimit")
set(filesystem "exists|status|symlink_status|is_directory|is_regular_file|is_symlink|is_other|is_empty|is_block_file|is_character_file|is_fifo|is_socket|file_size|hard_link_count|last_write_time|equivalent|absolute|canonical|weakly_canonical|relative|proximate|read_symlink|space|temp_directory_path|current_path|rename|remove|remove_all|copy|copy_file|copy_symlink|create_directory|create_directories|create_hard_link|create_symlink|create_directory_symlink|resize_file|permissions")
set(calls "(^|[^A-Za-z0-9_.>])::(${posix})[ \t]*\\(|std::(rename|fopen|freopen|tmpfile|tmpnam|system|popen)[ \t]*\\(|(^|[^A-Za-z0-9_.>:])(${bare})[ \t]*\\(")
# The C++ library's own, in expressions of their own (CMake allows few
# groups in one): std::filesystem, and a file stream or its buffer made (a
# reference to one makes nothing).
set(library "(std::filesystem|fs)::(${filesystem})[ \t]*\\(|(std::filesystem|fs)::(recursive_)?directory_iterator")
set(streams "std::(basic_)?(i|o)?fstream[ \t]*[({]|std::(basic_)?(i|o)?fstream[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;]|std::(basic_)?filebuf")

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(faults 0)
set(clean_pending "")
foreach(root src tools)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${root}/*.h ${ROOT}/${root}/*.cpp)
  foreach(file ${files})
    if(file MATCHES "^src/platform/")
      continue()
    endif()
    file(READ ${ROOT}/${file} text)
    if(NOT text MATCHES "${headers}" AND NOT text MATCHES "${calls}"
       AND NOT text MATCHES "${library}" AND NOT text MATCHES "${streams}")
      if(file IN_LIST PENDING)
        list(APPEND clean_pending ${file})
      endif()
      continue()
    endif()
    if(file IN_LIST PENDING)
      continue()
    endif()
    file(STRINGS ${ROOT}/${file} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      if(code MATCHES "${headers}" OR code MATCHES "${calls}" OR code MATCHES "${library}"
         OR code MATCHES "${streams}")
        string(STRIP "${code}" shown)
        message("${file}:${n}: a system call outside src/platform: ${shown}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
foreach(file ${clean_pending})
  message("${file}: listed as pending in check_system_calls.cmake, but makes no system call: remove the entry")
  math(EXPR faults "${faults} + 1")
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} system calls outside src/platform (or stale entries)")
endif()
message("no system call outside src/platform")
