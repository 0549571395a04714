// CurlApi: the libcurl functions the web transfers use, opened from the shared library when the
// first web request needs them rather than linked into the game: a start that never reaches the
// network does not pay for loading libcurl and the thirty-odd libraries behind it.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace engine {

struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;

    /// The process's libcurl (the soname the game was built against), opened and globally
    /// initialised by the first call, on whichever thread makes it. Null when it cannot be
    /// loaded; that is logged once and LoadError() says why.
    static const CurlApi* Get();
    static std::string LoadError();
    /// The soname Get() opens: that of the libcurl found at build time.
    static const char* Soname();

    /// Opens `soname` and binds every function, without initialising the library. Null with
    /// `error` naming the library and what failed (not found, a function missing).
    static std::unique_ptr<CurlApi> Open(const char* soname, std::string& error);
};

}  // namespace engine
