#pragma once

#include <curl/curl.h>

namespace velmo {

// The calls of libcurl that downloads use. The library is loaded on the first download
// only, so that the runs that fetch nothing (nearly all of them) neither map libcurl
// and the thirty libraries behind it nor run their start-up code.
struct LibcurlApi {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_strerror) multiStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

// Loads libcurl the first time and answers its calls; throws Failure (a failed
// download) when the library or one of its calls cannot be found.
const LibcurlApi& Libcurl();

}  // namespace velmo
