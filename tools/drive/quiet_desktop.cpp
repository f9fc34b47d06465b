/*
 * Stands in for the desktop with fixed answers: opening a link or sharing text logs the request
 * and reports success, any app counts as not installed, and QuietDesktop gives the caller a new
 * instance to own.
 */
#include "tools/drive/quiet_desktop.h"

#include "engine/base/log.h"

namespace fv::drive {
namespace {

class Quiet : public Platform::Desktop {
public:
    bool Reachable() override { return true; }
    bool OpenLink(const std::string& url) override {
        log::Info("[Platform] a driven run does not open {}", url);
        return true;
    }
    bool ShareText(const std::string& subject, const std::string& text) override {
        log::Info("[Platform] a driven run does not share \"{}\"", subject);
        return true;
    }
    bool IsAppInstalled(const std::string& id) override { return false; }
};

}  // namespace

std::unique_ptr<Platform::Desktop> QuietDesktop() {
    return std::make_unique<Quiet>();
}

}  // namespace fv::drive
