#pragma once
// The start-up scene's login controller: signs the player in with the game's own account, the
// social network or as a guest, signs in again by itself with the stored method, imports the old
// preferences once, and hands over to the loading of the main menu.
#include "game/core/save_manager.h"
#include "game/core/singleton_component.h"

#include <string>

namespace fv {

class LoginManager : public SingletonComponent<LoginManager> {
public:
    bool restoreOldProfile = false;

    static constexpr const char* kRememberedUser = "RilvexLoginUser";
    /// The remembered password's entry in the protected credential store.
    static constexpr const char* kRememberedPassword = "RilvexLoginPass";

    void Awake() override;
    void Start() override;

    void LoginAsRilvex(const std::string& username, const std::string& password);
    void RegisterAsRilvex(const std::string& username, const std::string& password);
    void LoginAsFacebook();
    void LoginAsGuest();
    void LoadLobby();

    /// The remembered own-account credentials, as the login panel prefills them.
    static std::string RememberedUser();
    static std::string RememberedPassword();
    static void ForgetRemembered();

    /// Where the old preferences file is looked for (the data folder's "shared_prefs").
    static std::string OldPreferencesFolder();

private:
    Routine GuestFlow();
    void Finish(void (LoginInfo::*)(), Profile& profile);
    void FinishRilvex(const std::string& username, const std::string& password, Profile& profile);
    void Remember(const std::string& username, const std::string& password);
};

/// The logout button outside the start-up scene.
class LogoutButton : public Component {
public:
    void OnClickButton();
};

}  // namespace fv
