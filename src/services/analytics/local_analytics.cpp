/*
 * Turns events into JSON lines and appends them to a file of bounded size. Events() and Game() go
 * through Ready(), which fills an empty slot with a local client; clients made in the same pass
 * share one EventLog. The log's path is fixed at that moment, so the data folder has to be chosen
 * before the first call for lines to reach the disk. Design events also need Initialize(), and ad
 * revenue needs SubscribeAdRevenue() as well.
 */
#include "engine/base/log.h"
#include "engine/os/folders.h"
#include "services/analytics/analytics_client.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fv::analytics {

EventLog::EventLog(std::string path, int64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

// The size is read from disk on each call, so the bound also holds across runs. With a bound of
// 262144 and a file of 262100 bytes, a 60-byte line needs 61 with its newline; 262161 is too much,
// so the file is set aside and the line starts a new one.
bool EventLog::Append(const std::string& line) {
    if (path_.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    auto size = fs::file_size(path_, ec);
    int64_t now = ec ? 0 : static_cast<int64_t>(size);
    int64_t adding = static_cast<int64_t>(line.size()) + 1;
    // With this tested first, the next condition can hold only when the file already has bytes, so
    // there is something to rename.
    if (adding > maxBytes_) {
        log::Warn("[Analytics] an event of {} bytes is over the log's bound and was dropped", adding);
        return false;
    }
    if (now + adding > maxBytes_) {
        // Replaces the older file of an earlier round. On failure the line is dropped, since
        // appending it would break the bound.
        fs::rename(path_, path_ + ".1", ec);
        if (ec) {
            log::Warn("[Analytics] could not set {} aside: {}", path_, ec.message());
            return false;
        }
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing brings a write error into the stream state before the test; a failed open shows
    // there too.
    out.flush();
    if (!out) {
        log::Warn("[Analytics] could not write {}", path_);
        return false;
    }
    return true;
}

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class LocalEvents : public EventAnalytics {
public:
    explicit LocalEvents(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& p : parameters) {
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        }
        nlohmann::ordered_json line{{"client", "events"}, {"event", name}, {"params", params}, {"ms", NowMs()}};
        // Indent -1 keeps the event on one line, with newlines inside strings escaped. Invalid
        // UTF-8 is replaced, where the default handler would throw.
        log_->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

private:
    std::shared_ptr<EventLog> log_;
};

class LocalGame : public GameAnalytics {
public:
    explicit LocalGame(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void NewDesignEvent(const std::string& eventId) override {
        if (!initialized_) return log::Warn("[Analytics] design event {} before initialisation, dropped", eventId);
        nlohmann::ordered_json line{{"client", "game"}, {"design", eventId}, {"ms", NowMs()}};
        log_->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    void SubscribeAdRevenue() override { subscribed_ = true; }
    bool SubscribedToAdRevenue() const override { return subscribed_; }
    void AdRevenue(const std::string& network, const std::string& adUnitId, const std::string& format,
                   double revenue) override {
        if (!initialized_ || !subscribed_) return;
        nlohmann::ordered_json line{{"client", "game"},    {"ad_revenue", revenue}, {"network", network},
                                    {"ad_unit", adUnitId}, {"format", format},      {"ms", NowMs()}};
        log_->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

private:
    std::shared_ptr<EventLog> log_;
    bool initialized_ = false;
    bool subscribed_ = false;
};

struct Clients {
    std::unique_ptr<EventAnalytics> events;
    std::unique_ptr<GameAnalytics> game;
};

Clients& Slot() {
    static Clients clients;
    return clients;
}

Clients& Ready() {
    Clients& clients = Slot();
    if (!clients.events || !clients.game) {
        // With no data folder yet (a tool, a test) events have nowhere to go and are dropped.
        std::string path = DataFolder::Chosen() ? DataFolder::File("analytics.jsonl") : std::string();
        auto log = std::make_shared<EventLog>(path, kDefaultLogBytes);
        if (!clients.events) clients.events = MakeLocalEventAnalytics(log);
        if (!clients.game) clients.game = MakeLocalGameAnalytics(log);
    }
    return clients;
}

}  // namespace

std::unique_ptr<EventAnalytics> MakeLocalEventAnalytics(std::shared_ptr<EventLog> log) {
    return std::make_unique<LocalEvents>(std::move(log));
}
std::unique_ptr<GameAnalytics> MakeLocalGameAnalytics(std::shared_ptr<EventLog> log) {
    return std::make_unique<LocalGame>(std::move(log));
}

EventAnalytics& Events() {
    return *Ready().events;
}
GameAnalytics& Game() {
    return *Ready().game;
}
// A null argument empties its slot, and the next Events() or Game() makes a local client there.
// The replaced clients are destroyed here, so references to them must not be kept across this
// call.
void Use(std::unique_ptr<EventAnalytics> events, std::unique_ptr<GameAnalytics> game) {
    Slot().events = std::move(events);
    Slot().game = std::move(game);
}

}  // namespace fv::analytics
