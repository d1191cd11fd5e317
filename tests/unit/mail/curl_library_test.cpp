/*
 * Tests loading libcurl at run time. LoadedCurl returns one shared table with every function
 * resolved, and CurlHandle uses that table. LoadCurlLibrary reports why a file fails and leaves
 * the table's easy_init null.
 */
#include "mail/curl_handle.hpp"
#include "mail/curl_library.hpp"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(CurlLibraryTest, TheInstalledLibcurlLoadsOnceWithEveryFunction) {
    const CurlLibrary& library = LoadedCurl();
    // The same address on a second call shows the library is loaded once.
    EXPECT_EQ(&library, &LoadedCurl());
    for (const void* function : {reinterpret_cast<const void*>(library.global_init),
                                 reinterpret_cast<const void*>(library.easy_init),
                                 reinterpret_cast<const void*>(library.easy_setopt),
                                 reinterpret_cast<const void*>(library.easy_perform),
                                 reinterpret_cast<const void*>(library.easy_cleanup),
                                 reinterpret_cast<const void*>(library.easy_strerror),
                                 reinterpret_cast<const void*>(library.easy_send),
                                 reinterpret_cast<const void*>(library.easy_recv),
                                 reinterpret_cast<const void*>(library.slist_append),
                                 reinterpret_cast<const void*>(library.slist_free_all)}) {
        EXPECT_NE(function, nullptr);
    }
    // A real call through the table shows the resolved pointers work.
    EXPECT_STREQ(library.easy_strerror(CURLE_OK), "No error");

    // A protocol log with an empty path is enough to build a handle.
    ProtocolLog log{std::filesystem::path()};
    CurlHandle handle(log);
    EXPECT_NE(handle.get(), nullptr);
    EXPECT_EQ(&handle.library(), &library);
}

TEST(CurlLibraryTest, AMissingOrWrongLibrarySaysWhyAndLeavesTheTableAlone) {
    struct Case {
        const char* fileName;
        const char* expected;
    };
    for (const Case& c :
         {Case{"libcurl-not-installed.so.4", "cannot load libcurl-not-installed.so.4: "},
          Case{"libm.so.6", "libm.so.6 lacks curl_global_init, curl_easy_init"}}) {
        // Each case starts from a fresh table, so a leftover pointer cannot pass the null check.
        CurlLibrary library;
        const std::string failure = LoadCurlLibrary(c.fileName, library);
        // rfind with position 0 checks only that failure starts with the expected text.
        EXPECT_EQ(failure.rfind(c.expected, 0), 0u) << failure;
        EXPECT_EQ(library.easy_init, nullptr) << c.fileName;
    }
}

} // namespace
} // namespace vt
