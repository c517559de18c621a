/*
 * Checks which links SdlLinkOpener hands to its launcher, what it logs on a refusal or failure,
 * and how SdlDevice corrects its frame rate. The launcher is a lambda, so no browser starts. The
 * link tests point Services::Instance at a local set with a recording log for as long as the
 * opener works.
 */
#include "platform/sdl/sdl_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake_services.h"

namespace kt::sdl {
namespace {

struct LinkCase {
  const char* url;
  bool opened;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyWebAndMailLinksReachTheSystem) {
  RecordingLog log;
  Services services;
  services.log = &log;
  Services* before = Services::Instance;
  Services::Instance = &services;
  std::vector<std::string> launched;
  SdlLinkOpener opener([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  opener.Open(GetParam().url);
  // Restored before the checks: a failing ASSERT_EQ returns at once and would leave the global
  // pointing at a destroyed local.
  Services::Instance = before;
  if (GetParam().opened) {
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], GetParam().url);
    EXPECT_TRUE(log.lines.empty());
  } else {
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Has(LogType::WARNING, "Refused")) << GetParam().url;
  }
}

// The scheme matches in either letter case and needs its colon, so a bare "https" is refused. A
// space inside the address passes, but a leading space or a newline does not.
INSTANTIATE_TEST_SUITE_P(
    Urls, Links,
    ::testing::Values(LinkCase{"https://example.org/kinotrove", true},
                      LinkCase{"http://example.org", true}, LinkCase{"HTTPS://EXAMPLE.ORG", true},
                      LinkCase{"mailto:support@example.org?subject=Hi there", true},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"JavaScript:alert(1)", false}, LinkCase{"/usr/bin/xterm", false},
                      LinkCase{"", false}, LinkCase{"https", false},
                      LinkCase{" https://example.org", false},
                      LinkCase{"https://example.org/\n--option", false},
                      LinkCase{"ftp://example.org", false}));

TEST(Links, AFailureToOpenIsLogged) {
  RecordingLog log;
  Services services;
  services.log = &log;
  Services* before = Services::Instance;
  Services::Instance = &services;
  SdlLinkOpener opener([](const std::string&) { return false; });
  opener.Open("https://example.org");
  Services::Instance = before;
  EXPECT_TRUE(log.Has(LogType::WARNING, "Could not open link"));
}

TEST(Device, FrameRateAndSleepSettingsAreKept) {
  SdlDevice device("1.2.3");
  EXPECT_EQ(device.Version(), "1.2.3");
  EXPECT_EQ(device.TargetFrameRate(), 30);
  device.SetTargetFrameRate(60);
  EXPECT_EQ(device.TargetFrameRate(), 60);
  // Out-of-range rates are replaced, not stored: -1 falls back to the default 30 and 100000 is cut
  // to 240.
  device.SetTargetFrameRate(-1);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  device.SetTargetFrameRate(100000);
  EXPECT_EQ(device.TargetFrameRate(), 240);
  device.SetNeverSleep(true);
  EXPECT_TRUE(device.NeverSleep());
  Vec2 none = device.ScreenSize();  // no window yet
  EXPECT_EQ(none.x, 0);
}

}  // namespace
}  // namespace kt::sdl
