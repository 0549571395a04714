/*
 * Loads libcurl at run time and fills a table of its functions. Get runs the load once per
 * process: it opens the library through Open, initialises it globally, and keeps either the table
 * or the error text. Open can also be called directly with another soname; its caller then gets a
 * table that has not been through global initialisation.
 */
#include "engine/platform/CurlApi.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"

#ifndef LR_CURL_SONAME
#define LR_CURL_SONAME "libcurl.so.4"
#endif

namespace engine {
namespace {

// Sets out only when the symbol exists; otherwise it puts the name in missing. F comes from the
// CurlApi field, so the name passed must match that field's function, as the cast cannot check it.
template <typename F>
bool Bind(void* library, const char* name, F& out, std::string& missing) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        missing = name;
        return false;
    }
    out = reinterpret_cast<F>(symbol);
    return true;
}

struct Loaded {
    std::unique_ptr<CurlApi> api;
    std::string error;
};

Loaded& Process() {
    // Never destroyed (nor the library closed): transfers may still run while statics go away.
    static Loaded* loaded = new Loaded();
    return *loaded;
}

std::once_flag& ProcessOnce() {
    static std::once_flag once;
    return once;
}

}  // namespace

const char* CurlApi::Soname() {
    return LR_CURL_SONAME;
}

std::unique_ptr<CurlApi> CurlApi::Open(const char* soname, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // the library's symbols from satisfying lookups by other libraries.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        error = std::string("cannot load ") + soname + ": " + (why ? why : "not found");
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    std::string missing;
    // The chain stops at the first failure, so missing names the first function not found.
    const bool ok = Bind(library, "curl_global_init", api->global_init, missing) &&
                    Bind(library, "curl_easy_init", api->easy_init, missing) &&
                    Bind(library, "curl_easy_cleanup", api->easy_cleanup, missing) &&
                    Bind(library, "curl_easy_setopt", api->easy_setopt, missing) &&
                    Bind(library, "curl_easy_getinfo", api->easy_getinfo, missing) &&
                    Bind(library, "curl_easy_perform", api->easy_perform, missing) &&
                    Bind(library, "curl_easy_strerror", api->easy_strerror, missing) &&
                    Bind(library, "curl_slist_append", api->slist_append, missing) &&
                    Bind(library, "curl_slist_free_all", api->slist_free_all, missing) &&
                    Bind(library, "curl_multi_init", api->multi_init, missing) &&
                    Bind(library, "curl_multi_cleanup", api->multi_cleanup, missing) &&
                    Bind(library, "curl_multi_add_handle", api->multi_add_handle, missing) &&
                    Bind(library, "curl_multi_remove_handle", api->multi_remove_handle, missing) &&
                    Bind(library, "curl_multi_perform", api->multi_perform, missing) &&
                    Bind(library, "curl_multi_info_read", api->multi_info_read, missing) &&
                    Bind(library, "curl_multi_poll", api->multi_poll, missing) &&
                    Bind(library, "curl_multi_wakeup", api->multi_wakeup, missing);
    if (!ok) {
        // Too old a libcurl (curl_multi_poll and curl_multi_wakeup came in 7.66/7.68).
        error = std::string("cannot use ") + soname + ": it has no " + missing;
        ::dlclose(library);
        // The table is discarded along with the closed library, so no pointer into it escapes.
        return nullptr;
    }
    return api;
}

const CurlApi* CurlApi::Get() {
    Loaded& loaded = Process();
    // Threads arriving during the load wait for it to finish. A failed load counts as done too, so
    // it is not retried and the error is logged once.
    std::call_once(ProcessOnce(), [&loaded] {
        std::string error;
        std::unique_ptr<CurlApi> api = Open(Soname(), error);
        // Global initialisation has to precede the other libcurl calls. If it fails, the table is
        // dropped so that Get returns null.
        if (api && api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl's global set-up failed";
            api.reset();
        }
        if (!api) {
            Log::Error("WebRequest: {}; web requests fail from now on", error);
        }
        loaded.api = std::move(api);
        loaded.error = std::move(error);
    });
    // No lock is needed: call_once orders this read after the writes, and nothing changes the
    // table afterwards.
    return loaded.api.get();
}

std::string CurlApi::LoadError() {
    // Makes sure the load has been attempted, so the error text is settled; it is empty after a
    // success.
    Get();
    return Process().error;
}

}  // namespace engine
