#include "platform/libcurl_api.h"

#include <string>

#include "platform/failure.h"
#include "platform/loaded_library.h"

namespace velmo {

namespace {

// The soname of the libcurl ABI the headers describe (Debian's libcurl4).
constexpr const char* LibcurlName = "libcurl.so.4";

[[noreturn]] void LoadFailure(const std::string& what) {
    throw Failure::Worded(FailureKind::DownloadFailed, "libcurl cannot be loaded: " + what);
}

LibcurlApi Load() {
    // Never unloaded: libcurl keeps global state from curl_global_init on.
    const LoadedLibrary library(LibcurlName, LoadFailure);
    LibcurlApi api{};
    library.Find(api.globalInit, "curl_global_init");
    library.Find(api.easyInit, "curl_easy_init");
    library.Find(api.easyCleanup, "curl_easy_cleanup");
    library.Find(api.easySetopt, "curl_easy_setopt");
    library.Find(api.easyGetinfo, "curl_easy_getinfo");
    library.Find(api.easyStrerror, "curl_easy_strerror");
    library.Find(api.multiInit, "curl_multi_init");
    library.Find(api.multiCleanup, "curl_multi_cleanup");
    library.Find(api.multiAddHandle, "curl_multi_add_handle");
    library.Find(api.multiRemoveHandle, "curl_multi_remove_handle");
    library.Find(api.multiPerform, "curl_multi_perform");
    library.Find(api.multiPoll, "curl_multi_poll");
    library.Find(api.multiInfoRead, "curl_multi_info_read");
    library.Find(api.multiStrerror, "curl_multi_strerror");
    library.Find(api.slistAppend, "curl_slist_append");
    library.Find(api.slistFreeAll, "curl_slist_free_all");
    return api;
}

}  // namespace

const LibcurlApi& Libcurl() {
    // A failed load throws out of the initialiser, so the next download tries again.
    static const LibcurlApi api = Load();
    return api;
}

}  // namespace velmo
