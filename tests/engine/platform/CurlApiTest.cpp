// libcurl is opened at the first web request; a library that cannot be opened or lacks a
// function the transfers call is refused with a message naming it, never half-bound.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/CurlApi.h"

namespace {

TEST(CurlApi, OpensTheBuiltAgainstLibraryAndRefusesOthersNamingWhy) {
    struct Case {
        const char* soname;
        const char* error;  ///< empty: it opens with every function bound
    };
    const Case cases[] = {
        {engine::CurlApi::Soname(), ""},
        {"liblanerunner-no-such-library.so.1", "cannot load liblanerunner-no-such-library.so.1"},
        {"libc.so.6", "cannot use libc.so.6: it has no curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        std::string error;
        auto api = engine::CurlApi::Open(c.soname, error);
        if (*c.error == '\0') {
            ASSERT_TRUE(api) << error;
            EXPECT_TRUE(api->multi_poll && api->multi_wakeup && api->easy_setopt);
        } else {
            EXPECT_FALSE(api);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // The process's own copy is opened once and initialised.
    const engine::CurlApi* process = engine::CurlApi::Get();
    ASSERT_TRUE(process) << engine::CurlApi::LoadError();
    EXPECT_EQ(engine::CurlApi::Get(), process);
    EXPECT_TRUE(engine::CurlApi::LoadError().empty());
}

}  // namespace
