/*
 * Loads a shared library at run time and looks up its entry points; a failure goes to the caller's
 * handler as text, and a handler that returns still ends in an exception.
 */
#include "platform/loaded_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace velmo {

namespace {

// For a Problem that returns after all.
[[noreturn]] void Refused(const std::string& what) {
    throw std::logic_error("a library's problem was not thrown: " + what);
}

}  // namespace

// RTLD_NOW resolves the library's function references here, so a missing one fails the load and
// not a later call.
LoadedLibrary::LoadedLibrary(const char* soname, Problem problem)
    : soname_(soname), problem_(problem), handle_(::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        std::string what = why != nullptr ? why : soname;
        problem_(what);
        Refused(what);
    }
}

void* LoadedLibrary::Symbol(const char* symbol) const {
    void* found = ::dlsym(handle_, symbol);
    if (found == nullptr) {
        std::string what = std::string(symbol) + " not found in " + soname_;
        problem_(what);
        Refused(what);
    }
    return found;
}

}  // namespace velmo
