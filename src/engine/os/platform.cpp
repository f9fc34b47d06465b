/*
 * Carries the game's requests to the desktop through one replaceable Desktop object. The static
 * Platform calls check links and app identifiers first, so a Desktop put in place by Use receives
 * only those that passed. The real desktop answers from the interface list, the xdg-open program
 * and the launcher files. Shared text goes to a clipboard function kept apart from the Desktop, so
 * either can be set without the other.
 */
#include "engine/os/platform.h"

#include "engine/base/log.h"
#include "engine/os/files.h"
#include "engine/scene/engine.h"

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; it hands our environment to the spawned opener.
extern char** environ;

namespace fv {
namespace {

std::function<bool(const std::string&)>& Clipboard() {
    static std::function<bool(const std::string&)> put;
    return put;
}

bool SafeLink(std::string_view url) {
    auto starts = [&](std::string_view prefix) { return url.substr(0, prefix.size()) == prefix; };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    for (char c : url) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
        // control codes.
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no blanks or control codes
    }
    return true;
}

// The identifier becomes part of a file name, so '/' is not allowed and it cannot lead out of the
// applications folders.
bool SafeAppId(std::string_view id) {
    if (id.empty() || id.size() > 255 || id[0] == '.' || id[0] == '-') return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// The user's own folder comes first, then the system ones in their listed order. HOME is used only
// when XDG_DATA_HOME is unset or empty, and empty parts of XDG_DATA_DIRS, as in "/a::/b", are
// skipped.
std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && home[0]) {
        folders.push_back(std::string(home) + "/applications");
    } else if (user && user[0]) {
        folders.push_back(std::string(user) + "/.local/share/applications");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::stringstream list(dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(list, dir, ':')) {
        if (!dir.empty()) folders.push_back(dir + "/applications");
    }
    return folders;
}

class RealDesktopImpl : public Platform::Desktop {
public:
    bool Reachable() override {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return false;
        bool found = false;
        for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
            // An interface may be listed without an address, so the null test must come before the
            // family is read.
            if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
            if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
            int family = a->ifa_addr->sa_family;
            // Entries of other families, such as the link-layer ones, do not count as an address.
            found = family == AF_INET || family == AF_INET6;
        }
        ::freeifaddrs(list);
        return found;
    }

    bool OpenLink(const std::string& url) override {
        // The opener is started and reaped aside, so the frame never waits for the browser.
        std::string program = "xdg-open";
        // The address is passed as one argument with no shell between, so characters such as '&'
        // or '$' are not interpreted. The list must end with null.
        std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t child = 0;
        // posix_spawnp returns the error number itself and searches PATH for the program. Success
        // means that the opener started, not that a page was shown.
        int started = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (started != 0) {
            log::Warn("[Platform] cannot open {}: no browser launcher (xdg-open) on this desktop", url);
            return false;
        }
        // Without waitpid the finished child would stay a zombie. The thread is detached and
        // outlives this call, so it takes the process id by value.
        std::thread([child] {
            int status = 0;
            ::waitpid(child, &status, 0);
        }).detach();
        log::Info("[Platform] opened {}", url);
        return true;
    }

    bool ShareText(const std::string& subject, const std::string& text) override {
        std::string whole = subject.empty() ? text : subject + "\n" + text;
        // The function is looked up at each call, so a clipboard set after the desktop was created
        // still serves.
        if (!Clipboard() || !Clipboard()(whole)) {
            log::Warn("[Platform] cannot share: this desktop has no clipboard");
            return false;
        }
        log::Info("[Platform] shared text copied to the clipboard ({} characters)", whole.size());
        return true;
    }

    bool IsAppInstalled(const std::string& id) override {
        for (auto& folder : ApplicationFolders()) {
            // "com.example.game" is sought as /usr/share/applications/com.example.game.desktop,
            // and likewise in the other folders; the first hit decides.
            if (FileExists(fmt::format("{}/{}.desktop", folder, id))) return true;
        }
        return false;
    }
};

std::unique_ptr<Platform::Desktop>& Current() {
    static std::unique_ptr<Platform::Desktop> desktop = std::make_unique<RealDesktopImpl>();
    return desktop;
}

}  // namespace

void Platform::ReturnFreeMemory() {
    // glibc returns free pages to the system; the 0 asks it to keep no extra room at the top of
    // the heap.
    malloc_trim(0);
}

bool Platform::Reachable() {
    return Current()->Reachable();
}

void Platform::Quit() {
    if (Engine::Exists()) {
        Engine::Current().Quit();
    } else {
        log::Warn("[Platform] quit asked with no game running");
    }
}

bool Platform::OpenLink(std::string_view url) {
    if (!SafeLink(url)) {
        log::Warn("[Platform] refused to open \"{}\": only http, https and mailto addresses are opened", url);
        return false;
    }
    return Current()->OpenLink(std::string(url));
}

bool Platform::ShareText(std::string_view subject, std::string_view text) {
    return Current()->ShareText(std::string(subject), std::string(text));
}

bool Platform::IsAppInstalled(std::string_view id) {
    if (!SafeAppId(id)) {
        log::Warn("[Platform] \"{}\" is not an app identifier", id);
        return false;
    }
    return Current()->IsAppInstalled(std::string(id));
}

void Platform::Use(std::unique_ptr<Desktop> desktop) {
    // The desktop in place before is destroyed here, so Current never holds null.
    Current() = desktop ? std::move(desktop) : RealDesktop();
}

std::unique_ptr<Platform::Desktop> Platform::RealDesktop() {
    return std::make_unique<RealDesktopImpl>();
}

void Platform::SetClipboard(std::function<bool(const std::string&)> put) {
    // An empty function is allowed and makes the real desktop's ShareText answer false.
    Clipboard() = std::move(put);
}

}  // namespace fv
