#pragma once
// A web server on loopback that answers form posts from a script: each request is recorded and
// answered by the handler, so a test sees what the game sent and decides what comes back.
#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fv::testing {

class ScriptedHttpServer {
public:
    using Form = std::map<std::string, std::string>;
    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit ScriptedHttpServer(std::function<Answer(const Form&)> script) : script_(std::move(script)) {
        server_.Post("/.*", [this](const httplib::Request& request, httplib::Response& response) {
            Form form;
            for (auto& [key, value] : request.params) form[key] = value;
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(form);
                answer = script_(form);
            }
            response.status = answer.status;
            response.set_content(answer.body, "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~ScriptedHttpServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/script"; }
    std::vector<Form> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::function<Answer(const Form&)> script_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Form> requests_;
};

}  // namespace fv::testing
