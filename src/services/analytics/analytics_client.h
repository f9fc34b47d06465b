#pragma once
// Analytics as the game sees it: an event client that takes named events with typed parameters,
// and a game client that takes design events ("part:part:part") and ad revenue. Providers would
// fill these interfaces; the game ships local clients that append every event as one JSON line to
// a file in the data folder and send nothing anywhere. The file is bounded: when a line would take
// it past its limit, it becomes the one kept older file (".1") and a fresh file begins, so at most
// twice the limit is ever on disk.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace fv::analytics {

struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
};

class EventAnalytics {
public:
    /// The predefined name of a level's parameter.
    static constexpr const char* kParameterLevel = "level";

    virtual ~EventAnalytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    /// Takes the ad client's impression reports from now on.
    virtual void SubscribeAdRevenue() = 0;
    virtual bool SubscribedToAdRevenue() const = 0;
    virtual void AdRevenue(const std::string& network, const std::string& adUnitId, const std::string& format,
                           double revenue) = 0;
};

/// A JSON-lines file that never grows past `maxBytes` (plus one older file of the same bound).
class EventLog {
public:
    EventLog(std::string path, int64_t maxBytes);
    /// Appends one line; false (and a log line) when the file cannot be written.
    bool Append(const std::string& line);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int64_t maxBytes_;
};

/// The local clients, writing to `log` (shared by both). Each line carries the client, the
/// event's name or id, its parameters and the calendar time in milliseconds.
std::unique_ptr<EventAnalytics> MakeLocalEventAnalytics(std::shared_ptr<EventLog> log);
std::unique_ptr<GameAnalytics> MakeLocalGameAnalytics(std::shared_ptr<EventLog> log);

/// The clients of this run: local ones writing "analytics.jsonl" in the data folder, unless others
/// were put in place.
EventAnalytics& Events();
GameAnalytics& Game();
void Use(std::unique_ptr<EventAnalytics> events, std::unique_ptr<GameAnalytics> game);

inline constexpr int64_t kDefaultLogBytes = int64_t{256} * 1024;

}  // namespace fv::analytics
