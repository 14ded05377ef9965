// A shared library loaded at run time, so that a program pays for a library
// (and all the libraries it pulls in) only on the run that needs it.
#pragma once

#include <string>

namespace kavri {

class SharedLibrary {
  public:
    // Loads the library named as the dynamic linker takes a name (a file name
    // is looked for where the linker looks, a path is taken as it stands);
    // when it cannot, loaded() is false and problem() says why.
    explicit SharedLibrary(const std::string& name);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& problem() const { return problem_; }

    // The address of the library's symbol, or none (problem() then says why).
    void* symbol(const char* name);

  private:
    void* handle_ = nullptr;
    std::string problem_;
};

}  // namespace kavri
