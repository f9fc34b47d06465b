/*
 * Puts a recording desktop in place to see which links and app names Platform lets through, then
 * tries the real desktop on a temporary data folder with a clipboard callback. The desktop, the
 * clipboard and the environment are shared by the whole process, so the tests that change them put
 * them back. The last test covers quitting.
 */
#include "engine/os/platform.h"

#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fv {
namespace {

// Logs links to a vector that the caller owns and must keep alive. It says yes to every app name,
// so a no from Platform can only come from Platform's own check.
class Recording : public Platform::Desktop {
public:
    std::vector<std::string>* opened;
    explicit Recording(std::vector<std::string>* log) : opened(log) {}
    bool Reachable() override { return false; }
    bool OpenLink(const std::string& url) override {
        opened->push_back(url);
        return true;
    }
    bool ShareText(const std::string&, const std::string&) override { return true; }
    bool IsAppInstalled(const std::string&) override { return true; }
};

TEST(PlatformTest, OnlyPlainWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    Platform::Use(std::make_unique<Recording>(&opened));
    for (const char* good : {"https://example.org/store?id=1", "http://example.org", "mailto:team@example.org"}) {
        EXPECT_TRUE(Platform::OpenLink(good)) << good;
    }
    // Other schemes, something that looks like a command-line option, white space inside an
    // address, and nothing at all.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b", "https://a\nb", ""}) {
        EXPECT_FALSE(Platform::OpenLink(bad)) << bad;
    }
    // Just the three good links were logged: the refused ones did not reach the desktop.
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_FALSE(Platform::IsAppInstalled("../../etc/passwd"));
    EXPECT_FALSE(Platform::IsAppInstalled(""));
    EXPECT_TRUE(Platform::IsAppInstalled("com.example.other_game"));
    EXPECT_FALSE(Platform::Reachable());
    // The recorder points at the local vector, so it must go before the test returns.
    Platform::Use(nullptr);
}

TEST(PlatformTest, TheDesktopFindsAnAppByItsLauncherAndSharesThroughTheClipboard) {
    testing::TempFolder temp;
    MakeFolders(temp.File("applications"));
    ReplaceFile(temp.File("applications/com.example.other.desktop"), "[Desktop Entry]\n");
    // Copied before setenv, which may invalidate the pointer getenv gave. An unset variable
    // becomes an empty text and is unset again below.
    std::string before = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    auto desktop = Platform::RealDesktop();
    EXPECT_TRUE(desktop->IsAppInstalled("com.example.other"));
    EXPECT_FALSE(desktop->IsAppInstalled("com.example.absent"));
    if (before.empty()) {
        ::unsetenv("XDG_DATA_HOME");
    } else {
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    }

    std::string clipboard;
    EXPECT_FALSE(desktop->ShareText("FRONTVEIL", "JOIN")) << "no clipboard yet";
    Platform::SetClipboard([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    EXPECT_TRUE(desktop->ShareText("FRONTVEIL", "JOIN THE BATTLE!"));
    EXPECT_EQ(clipboard, "FRONTVEIL\nJOIN THE BATTLE!");
    // The callback refers to the local string, so it is removed before that goes out of scope.
    Platform::SetClipboard(nullptr);
}

TEST(PlatformTest, QuitEndsTheRunAtTheEndOfTheFrame) {
    Engine engine(std::make_unique<SimulatedClock>());
    Platform::Quit();
    EXPECT_TRUE(engine.quitting());
    // Quitting was asked for before the run, yet one full frame is still played.
    engine.Run();
    EXPECT_EQ(engine.frameCount, 1);
}

}  // namespace
}  // namespace fv
