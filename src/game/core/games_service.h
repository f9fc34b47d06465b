#pragma once
// The platform games service's place in the game (sign-in, a cloud copy of the level, a
// leaderboard). The desktop has no such service: the component keeps the level and answers
// the calls without sending anything.
#include "engine/scene/scene.h"

#include <string>

namespace fv {

class GPS_AKI : public Component {
public:
    static inline Ref<GPS_AKI> Static;
    int playerLevel = 0;
    std::string kaydedilecekData;  // what would be saved to the cloud

    void Awake() override;
    void Start() override;

    void OnSignIn() {}
    void SaveDataToCloud() { kaydedilecekData = GameDataToString(playerLevel); }
    static std::string GameDataToString(int data) { return std::to_string(data); }
    void LoadData(const std::string& data);
    void ShowLeaderboard() {}
};

}  // namespace fv
