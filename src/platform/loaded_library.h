#pragma once

#include <string>

namespace velmo {

// A library loaded when first needed, by soname (or, for a module of the program's own,
// by path), and never unloaded: the libraries loaded so (curses, libcurl) keep global
// state. What cannot be loaded or found goes to
// `problem`, which words the failure as its caller's and throws it.
class LoadedLibrary {
  public:
    using Problem = void (*)(const std::string& what);

    LoadedLibrary(const char* soname, Problem problem);

    // Sets `entry` to the library's `symbol`.
    template <typename Entry>
    void Find(Entry& entry, const char* symbol) const {
        entry = reinterpret_cast<Entry>(Symbol(symbol));
    }

  private:
    void* Symbol(const char* symbol) const;

    const char* soname_;
    Problem problem_;
    void* handle_;
};

}  // namespace velmo
