#pragma once
// What the game asks of the device besides files: whether there is a network at all, quitting,
// opening an outside address, sharing a text, and whether another app is installed. These are the
// desktop forms: a link opens in the desktop's browser, a shared text goes to the clipboard (there
// is no share sheet), and an app counts as installed when the desktop has a launcher for it. The
// driver and the tests put a Desktop of their own in place, so that nothing leaves the machine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fv {

class Platform {
public:
    /// The device's side of these calls.
    class Desktop {
    public:
        virtual ~Desktop() = default;
        virtual bool Reachable() = 0;
        virtual bool OpenLink(const std::string& url) = 0;
        virtual bool ShareText(const std::string& subject, const std::string& text) = 0;
        virtual bool IsAppInstalled(const std::string& id) = 0;
    };

    /// True when some network interface other than loopback is up with an address. Sends nothing.
    static bool Reachable();
    /// Asks the running Engine to quit at the end of the frame; saves run from OnApplicationQuit.
    static void Quit();
    /// Opens an http, https or mailto address; anything else is refused (false, and a log line).
    static bool OpenLink(std::string_view url);
    static bool ShareText(std::string_view subject, std::string_view text);
    /// `id` is an app's identifier ("com.example.game"); letters, digits, '.', '_' and '-' only.
    static bool IsAppInstalled(std::string_view id);

    static void Use(std::unique_ptr<Desktop> desktop);  // null: the real desktop again
    static std::unique_ptr<Desktop> RealDesktop();

    /// Hands the memory that the process freed back to the system. The heap keeps what is freed
    /// (the renderer asks it to, for the software driver's sake), so a scene load calls this once
    /// the scene it replaced and the load's own scratch are gone.
    static void ReturnFreeMemory();

    /// Where a shared text goes on a desktop; the input layer sets it to the system clipboard.
    static void SetClipboard(std::function<bool(const std::string&)> put);
};

}  // namespace fv
