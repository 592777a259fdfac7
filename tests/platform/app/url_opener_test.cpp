// The browser handler: only http and https addresses reach the launcher; every other address is
// refused (and the launcher never sees it), a launcher's failure is reported.
#include "platform/app/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace rt {
namespace {

// The web field sets three expectations at once: the result of isWebUrl, the returned status, and
// whether the launcher is called.
struct UrlCase {
    const char* name;
    std::string url;
    bool web;
};

const std::vector<UrlCase> kUrlCases = {
    {"https page", "https://tower-rpg.example/privacy", true},
    {"http page with query and fragment", "http://example.com/a?b=1#c", true},
    {"scheme in capitals", "HTTPS://EXAMPLE.COM/", true},
    {"host only", "https://example.com", true},
    {"empty", "", false},
    {"file scheme", "file:///etc/passwd", false},
    {"javascript scheme", "javascript:alert(1)", false},
    {"custom app scheme", "market://details?id=1", false},
    {"no scheme", "example.com/privacy", false},
    {"scheme without slashes", "https:example.com", false},
    {"empty host", "https:///path", false},
    {"space inside", "https://example.com/a b", false},
    {"option after a space", "https://example.com --new-window", false},
    {"line break", "https://example.com/\nfile:///x", false},
    {"byte outside ascii", "https://ex\xc3\xa4mple.com/", false},
    {"backslash in host", "https://example.com\\@evil.example/", false},
};

class WebUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(WebUrls, OnlyHttpAndHttpsReachTheLauncher) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(isWebUrl(c.url), c.web);
    // Records each call, so the comparison below proves that an accepted address is launched
    // exactly once and unchanged, and a refused one not at all.
    std::vector<std::string> launched;
    const UrlOpenStatus status = openWebUrl(c.url, [&](const std::string& url, std::string&) {
        launched.push_back(url);
        return true;
    });
    EXPECT_EQ(status, c.web ? UrlOpenStatus::Opened : UrlOpenStatus::Refused);
    EXPECT_EQ(launched, c.web ? std::vector<std::string>{c.url} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, WebUrls, ::testing::ValuesIn(kUrlCases), test_support::CaseName());

// Failed is kept apart from Refused: the address is fine here, but the launcher returns false, or
// there is no launcher because it was default-constructed.
TEST(WebUrlLaunch, ALauncherFailureIsReportedAsFailed) {
    const auto failing = [](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    };
    EXPECT_EQ(openWebUrl("https://example.com/", failing), UrlOpenStatus::Failed);
    EXPECT_EQ(openWebUrl("https://example.com/", UrlLauncher{}), UrlOpenStatus::Failed);
}

}  // namespace
}  // namespace rt
