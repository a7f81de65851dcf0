#include "platform/libcurl_api.h"

#include <dlfcn.h>

#include <string>

#include "platform/failure.h"

namespace velmo {

namespace {

// The soname of the libcurl ABI the headers describe (Debian's libcurl4).
constexpr const char* LibcurlName = "libcurl.so.4";

Failure LoadFailure(const std::string& what) {
    return Failure::Worded(FailureKind::DownloadFailed, "libcurl cannot be loaded: " + what);
}

template <typename Call>
void Find(void* library, Call& call, const char* name) {
    void* found = ::dlsym(library, name);
    if (found == nullptr)
        throw LoadFailure(std::string(name) + " not found in " + LibcurlName);
    call = reinterpret_cast<Call>(found);
}

LibcurlApi Load() {
    // Never unloaded: libcurl keeps global state from curl_global_init on.
    void* library = ::dlopen(LibcurlName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw LoadFailure(why != nullptr ? why : LibcurlName);
    }
    LibcurlApi api{};
    Find(library, api.globalInit, "curl_global_init");
    Find(library, api.easyInit, "curl_easy_init");
    Find(library, api.easyCleanup, "curl_easy_cleanup");
    Find(library, api.easySetopt, "curl_easy_setopt");
    Find(library, api.easyGetinfo, "curl_easy_getinfo");
    Find(library, api.easyStrerror, "curl_easy_strerror");
    Find(library, api.multiInit, "curl_multi_init");
    Find(library, api.multiCleanup, "curl_multi_cleanup");
    Find(library, api.multiAddHandle, "curl_multi_add_handle");
    Find(library, api.multiRemoveHandle, "curl_multi_remove_handle");
    Find(library, api.multiPerform, "curl_multi_perform");
    Find(library, api.multiPoll, "curl_multi_poll");
    Find(library, api.multiInfoRead, "curl_multi_info_read");
    Find(library, api.multiStrerror, "curl_multi_strerror");
    Find(library, api.slistAppend, "curl_slist_append");
    Find(library, api.slistFreeAll, "curl_slist_free_all");
    return api;
}

}  // namespace

const LibcurlApi& Libcurl() {
    // A failed load throws out of the initialiser, so the next download tries again.
    static const LibcurlApi api = Load();
    return api;
}

}  // namespace velmo
