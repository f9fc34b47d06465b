#pragma once
// Stores one tagged integer, a score, on a web script and reads it back by form posts with a user
// name and password. The address and credentials are settings, empty by default; with an empty
// address nothing is sent.
#include "engine/scene/scene.h"

#include <string>

namespace fv {

class EasySaveManager : public Component {
public:
    std::string url;
    std::string dataTag = "score";
    std::string webUsername;
    std::string webPassword;
    int score = 0;

    static constexpr int kStartScore = 1522;

    void Awake() override;  // takes the address and credentials from the settings unless set
    void Start() override { StartRoutine(Upload(kStartScore), "Upload"); }

    Routine Upload(int scoreToUpload);
    Routine Download();
    Routine Delete() { co_return; }

    /// What the last request came to, for the screens and the tests.
    enum class Outcome { None, Uploaded, Downloaded, Failed };
    Outcome lastOutcome = Outcome::None;
};

}  // namespace fv
