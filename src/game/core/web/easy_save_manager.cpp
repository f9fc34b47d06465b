/*
 * Posts a score to a web script and reads it back, each as a routine that waits for its request.
 * Awake must settle the address first, since Start uploads at once and an empty address ends
 * either routine without a request. Each finished request leaves its result in lastOutcome.
 */
#include "game/core/web/easy_save_manager.h"

#include "engine/os/settings.h"
#include "game/core/web/legacy_records.h"
#include "game/core/web/web_request.h"

namespace fv {

void EasySaveManager::Awake() {
    // The address decides for all four values: an object with its own url also keeps its own user
    // name, password and tag.
    if (!url.empty()) return;  // set on the object: keep it
    const Settings& settings = Settings::Current();
    url = settings.Text("services.score_upload");
    webUsername = settings.Text("services.score_upload_user");
    webPassword = settings.Text("services.score_upload_password");
    dataTag = settings.Text("services.score_upload_tag", "score");
}

Routine EasySaveManager::Upload(int scoreToUpload) {
    // Stored before the address check, so score changes even when nothing is sent.
    score = scoreToUpload;
    if (url.empty()) co_return;
    WebRequest request(url, {{"username", webUsername},
                             {"password", webPassword},
                             {"tag", dataTag},
                             {"score", std::to_string(scoreToUpload)}});
    co_await request.Sent();
    if (request.ok()) {
        lastOutcome = Outcome::Uploaded;
        log::Info("Uploaded successfully.");
    } else {
        lastOutcome = Outcome::Failed;
        log::Error("Upload failed: {}", request.error());
    }
}

Routine EasySaveManager::Download() {
    if (url.empty()) co_return;
    // The form has the upload's fields except "score".
    WebRequest request(url, {{"username", webUsername}, {"password", webPassword}, {"tag", dataTag}});
    co_await request.Sent();
    if (!request.ok()) {
        lastOutcome = Outcome::Failed;
        log::Error("Download failed: {}", request.error());
        co_return;
    }
    // On a malformed reply score keeps its earlier value.
    if (auto value = legacy::ParseInteger(request.text())) {
        score = *value;
        lastOutcome = Outcome::Downloaded;
        log::Info("Downloaded successfully.");
    } else {
        lastOutcome = Outcome::Failed;
        log::Error("Download failed: the reply is not a number");
    }
}

}  // namespace fv
