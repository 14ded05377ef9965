#include "platform/shared_library.h"

#include <dlfcn.h>

namespace kavri {

namespace {

std::string lastProblem(const std::string& otherwise) {
    const char* text = ::dlerror();
    return text != nullptr ? std::string(text) : otherwise;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& name) {
    if (name.empty()) {
        problem_ = "no library named";
        return;
    }
    // Its symbols stay its own (they cannot stand in for a later library's),
    // and it stays mapped until the process ends: what it and the libraries
    // it pulled in left to run at exit still finds its code.
    handle_ = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (handle_ == nullptr) problem_ = lastProblem(name + ": cannot be loaded");
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
    if (handle_ == nullptr) return nullptr;
    ::dlerror();  // a null symbol is told from a missing one by the error
    void* address = ::dlsym(handle_, name);
    if (address == nullptr) problem_ = lastProblem(std::string(name) + ": not found");
    return address;
}

}  // namespace kavri
