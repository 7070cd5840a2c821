// Opening web addresses: only http and https get through to the system.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "tests/support/LogCatcher.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAddressesGetThrough) {
    const char* accepted[] = {"https://example.com/gridmark", "http://example.com",
                              "HTTPS://Example.com/a?b=c#d", "https://example.com:8080/x"};
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "ftp://example.com",
        "https://",
        "https:///path",
        "http//example.com",
        "https://exa mple.com",
        "https://example.com/\n",
        std::string("https://example.com/\0x", 22),
        "https://exämple.com",
        " https://example.com",
        "https://example.com/" + std::string(2100, 'a'),
    };
    engine::RecordingUrlOpener opener;
    gmtest::LogCatcher log;
    for (const char* url : accepted) EXPECT_TRUE(opener.OpenURL(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(opener.OpenURL(url)) << url;
    EXPECT_EQ(opener.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), static_cast<int>(std::size(refused)));

    opener.result = false;  // the system may still fail to open it
    EXPECT_FALSE(opener.OpenURL("https://example.com"));
}

// A headless run has no browser: declining an address is expected, a note rather than an error,
// and the opener says so, so that nobody tells the player of a failure.
TEST(UrlOpenerTest, WithoutABrowserEveryAddressIsDeclinedWithANote) {
    engine::NoUrlOpener opener;
    gmtest::LogCatcher log;
    EXPECT_FALSE(opener.OpenURL("https://example.com"));
    EXPECT_FALSE(opener.HasBrowser());
    EXPECT_TRUE(log.Has("no browser", engine::LogSeverity::Message));
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0);
    EXPECT_TRUE(engine::RecordingUrlOpener().HasBrowser());
}

}  // namespace
