#pragma once
// The game's one keyed save store. Every subsystem reads and writes saved values through the static
// calls; before a login method is set they live in a memory cache only, afterwards in the active
// player's Profile. The store owns the login record, the two local files ("LoginInfo.json" and
// "UserProfile_<name>.json" in the data folder, each replaced atomically), the throttled local save
// and the trigger of the backend copy. It lives from the start-up scene through the whole run.
#include "game/core/profile.h"
#include "game/core/singleton_component.h"

#include <functional>
#include <optional>
#include <string>

namespace fv {

class LoginInfo {
public:
    enum class LoginMethod { None = 0, Facebook = 1, Rilvex = 2, Guest = 3 };

    LoginMethod loginMethod = LoginMethod::None;
    std::string usernameForRilvexLoginMethod;
    std::string passwordForRilvexLoginMethod;  // memory and the credential store only, never a file

    /// Each sets the method and writes the record at once.
    void FacebookLogin();
    void RilvexLogin(const std::string& username, const std::string& password);
    void GuestLogin();
    void ResetLogin();

    /// The signed-in account's password in the protected credential store; the login panel's
    /// remembered password is a separate entry, which a sign-out keeps.
    static constexpr const char* kPasswordEntry = "LoginInfoPass";
};

class SaveManager : public SingletonComponent<SaveManager> {
public:
    std::optional<Profile> profile;
    std::optional<LoginInfo> loginInfo;
    Profile::Records dataCacheForNotLoginedUser;
    std::string currentUsername;  // the name the profile file was loaded under
    float lastSaveTime = 0;       // game time
    float lastChangeDate = 0;     // real time
    bool debugSaveCalls = false;

    // The static API. With no store instance the setters do nothing and the getters give the default.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    template <typename T>
    T GetData(const std::string& key, const T& defaultValue);
    template <typename T>
    void SetData(const std::string& key, const T& value);

    void LoadLoginInfo();
    /// Writes the local files; true when all that was due got written. Unforced saves are skipped
    /// while a profile is being built, and within half a second of the last one, unless changes
    /// are still unwritten.
    bool SaveLocal(bool isForce);
    void RequestSave() { SaveLocal(true); }
    void SyncWithWebServer(std::function<void(bool)> callback, bool force);
    void LoadProfile(const std::string& username);
    void LoadProfileAsync(const std::string& username, const std::function<void()>& onComplete);
    bool IsLoggedIn() const;
    bool HaveAGuestProfile() const;
    std::string GetGuestUsername() const;
    bool Logined() const { return loginInfo && loginInfo->loginMethod != LoginInfo::LoginMethod::None; }
    Profile::Records* data();

    /// The profile file's name for a user name: path characters are escaped, ordinary names kept.
    static std::string ProfileFileName(const std::string& username);
    static std::string LoginInfoPath();
    static std::string ProfilePath(const std::string& username);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SaveOnLeaving();
    bool WriteLoginInfo();
};

/// Shortcuts to the store, its profile and its login record (the last two need them to exist).
struct SM {
    static Ref<SaveManager> sm() { return SaveManager::Instance(); }
    /// The store with a login record, an empty one when it had none.
    static Ref<SaveManager> repaired();
    static Profile& profile();
    static LoginInfo& loginInfo();
    /// The active profile, or none before a sign-in.
    static Profile* activeProfile();
    /// The active profile's user name, or "" when there is none.
    static std::string profileName();
};

}  // namespace fv
