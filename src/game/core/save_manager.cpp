/*
 * Keeps the login record and the player's profile in memory, routes each keyed read or write to
 * one of two record lists, and copies the state to disk and to the account server. The login
 * method drives it all: with None, values go to the cache and no profile is written; a guest's
 * profile is saved locally only; the other methods also send it to PlayFab. LoadLoginInfo runs on
 * Awake, and LoadProfile must follow before signed-in values have anywhere to go. SaveLocal is the
 * one place that writes the profile file, and SaveFlags tells it and Update what is still pending.
 */
#include "game/core/save_manager.h"

#include "engine/base/text.h"
#include "engine/os/credentials.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"
#include "engine/os/preferences.h"
#include "game/core/json_converter.h"
#include "game/core/playfab_manager.h"
#include "game/core/record_list.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace fv {

namespace {

constexpr float kSaveThrottle = 0.5f;
constexpr float kPeriodicCopy = 90.0f;
constexpr float kFocusGuard = 2.0f;

// Leaves the password out, so rewriting the file from this text also drops one stored there
// earlier.
std::string LoginInfoJson(const LoginInfo& info) {
    nlohmann::ordered_json j;
    j["loginMethod"] = static_cast<int>(info.loginMethod);
    j["usernameForRilvexLoginMethod"] = info.usernameForRilvexLoginMethod;
    return j.dump();
}

void Store(LoginInfo& info) {
    if (auto sm = SaveManager::Instance()) sm->SaveLocal(true);
}

// Clears the name and password in memory and the stored entry too; otherwise LoadLoginInfo could
// still fetch the old password at a later Rilvex login.
void ForgetPassword(LoginInfo& info) {
    info.usernameForRilvexLoginMethod.clear();
    info.passwordForRilvexLoginMethod.clear();
    Credentials::Shared().Remove(LoginInfo::kPasswordEntry);
}

template <typename T>
std::string TextOf(const T& value) {
    return SaveText(value);
}

}  // namespace

// ---- the login record ----

void LoginInfo::FacebookLogin() {
    loginMethod = LoginMethod::Facebook;
    ForgetPassword(*this);
    Store(*this);
}

// The method is set before Store, because SaveLocal puts it in the file and writes no profile
// while it is None.
void LoginInfo::RilvexLogin(const std::string& username, const std::string& password) {
    usernameForRilvexLoginMethod = username;
    passwordForRilvexLoginMethod = password;
    Credentials::Shared().Set(kPasswordEntry, password);
    loginMethod = LoginMethod::Rilvex;
    Store(*this);
}

void LoginInfo::GuestLogin() {
    loginMethod = LoginMethod::Guest;
    ForgetPassword(*this);
    Store(*this);
}

void LoginInfo::ResetLogin() {
    loginMethod = LoginMethod::None;
    ForgetPassword(*this);
    Store(*this);
}

// ---- files ----

std::string SaveManager::ProfileFileName(const std::string& username) {
    // Bytes that could change where the file goes, or that some file systems refuse, become %XX;
    // "%" itself too, so that two names never share a file.
    std::string escaped;
    // The byte must be unsigned: as a negative char, each byte of a non-ASCII UTF-8 letter would
    // pass the test for control characters and be escaped. "a/b" gives UserProfile_a%2Fb.json, and
    // a user really named "a%2Fb" gives UserProfile_a%252Fb.json.
    for (unsigned char c : username) {
        bool unsafe = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '%' || c == ':' || c == '*' || c == '?' ||
                      c == '"' || c == '<' || c == '>' || c == '|';
        if (unsafe) {
            escaped += fmt::format("%{:02X}", c);
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return "UserProfile_" + escaped + ".json";
}

std::string SaveManager::LoginInfoPath() {
    return DataFolder::File("LoginInfo.json");
}
std::string SaveManager::ProfilePath(const std::string& username) {
    return DataFolder::File(ProfileFileName(username));
}

// ---- typed access ----

template <typename T>
T SaveManager::GetData(const std::string& key, const T& defaultValue) {
    if (debugSaveCalls) log::Debug("[SaveManager] GET key=\"{}\" default={} <- {}", key, TextOf(defaultValue), "?");
    if (!Logined()) return records::Get(dataCacheForNotLoginedUser, records::Mode::Cache, key, defaultValue);
    if (!profile || !profile->playerData_) return defaultValue;
    return records::Get(*profile->playerData_, records::Mode::Profile, key, defaultValue);
}

// Chooses the list as GetData does. With a login method but no profile loaded the value is
// dropped, not put in the cache.
template <typename T>
void SaveManager::SetData(const std::string& key, const T& value) {
    if (debugSaveCalls) log::Debug("[SaveManager] SET key=\"{}\" value={} <- {}", key, TextOf(value), "?");
    if (!Logined()) {
        records::Set(dataCacheForNotLoginedUser, records::Mode::Cache, key, value);
        return;
    }
    if (!profile || !profile->playerData_) return;
    records::Set(*profile->playerData_, records::Mode::Profile, key, value);
}

template int SaveManager::GetData<int>(const std::string&, const int&);
template float SaveManager::GetData<float>(const std::string&, const float&);
template std::string SaveManager::GetData<std::string>(const std::string&, const std::string&);
template void SaveManager::SetData<int>(const std::string&, const int&);
template void SaveManager::SetData<float>(const std::string&, const float&);
template void SaveManager::SetData<std::string>(const std::string&, const std::string&);

void SaveManager::SetInt(const std::string& key, int value) {
    if (auto sm = Instance()) sm->SetData(key, value);
}
void SaveManager::SetFloat(const std::string& key, float value) {
    if (auto sm = Instance()) sm->SetData(key, value);
}
void SaveManager::SetString(const std::string& key, const std::string& value) {
    if (auto sm = Instance()) sm->SetData(key, value);
}
int SaveManager::GetInt(const std::string& key, int defaultValue) {
    auto sm = Instance();
    return sm ? sm->GetData(key, defaultValue) : defaultValue;
}
float SaveManager::GetFloat(const std::string& key, float defaultValue) {
    auto sm = Instance();
    return sm ? sm->GetData(key, defaultValue) : defaultValue;
}
std::string SaveManager::GetString(const std::string& key, const std::string& defaultValue) {
    auto sm = Instance();
    return sm ? sm->GetData(key, defaultValue) : defaultValue;
}

// Looks at the key only, not the kind: for a signed-in player this can be true for a Text record
// while GetInt still gives its default.
bool SaveManager::HasKey(const std::string& key) {
    auto sm = Instance();
    if (!sm) return false;
    if (!sm->Logined()) return records::Find(sm->dataCacheForNotLoginedUser, key) != nullptr;
    Profile* active = SM::activeProfile();
    if (!active || !active->playerData_) return false;
    return records::Find(*active->playerData_, key) != nullptr;
}

// Works on both lists whatever the login state, and removes every record with the key, not just
// the first one that Find would give.
void SaveManager::DeleteKey(const std::string& key) {
    auto sm = Instance();
    if (!sm) return;
    auto without = [&](Profile::Records& list) {
        std::erase_if(list, [&](const auto& record) { return record && record->key == key; });
    };
    if (Profile* active = SM::activeProfile(); active && active->playerData_) {
        without(*active->playerData_);
        SaveFlags::Changed();
    }
    without(sm->dataCacheForNotLoginedUser);
}

void SaveManager::DeleteAll() {
    auto sm = Instance();
    if (!sm) return;
    if (Profile* active = SM::activeProfile(); active && active->playerData_) active->SetPlayerData(Profile::Records{});
    sm->dataCacheForNotLoginedUser.clear();
}

// Does nothing until both a login record and a profile exist. The server copy is unforced, so it
// still depends on the sign-in checks in SyncWithWebServer.
void SaveManager::Save() {
    auto sm = Instance();
    if (!sm || !sm->loginInfo || !sm->profile) return;
    sm->SaveLocal(true);
    sm->SyncWithWebServer(nullptr, false);
}

// Null without a profile or player data. The pointer leads into the profile, so fetch it again
// after LoadProfile, which replaces the profile.
Profile::Records* SaveManager::data() {
    return profile && profile->playerData_ ? &*profile->playerData_ : nullptr;
}

// ---- the life cycle ----

void SaveManager::Awake() {
    SetInstance();
    LoadLoginInfo();
}

// Ends in one of three states: no record when the file can't be read, an empty record when there
// is no text or it is damaged, or the record that was read.
void SaveManager::LoadLoginInfo() {
    std::string path = LoginInfoPath();
    std::optional<std::string> text;
    try {
        text = ReadFile(path);
    } catch (const FileError& e) {
        log::Error("[SaveManager] {}", e.what());
        // With no record, WriteLoginInfo has nothing to write, so later saves leave the unreadable
        // file as it is.
        loginInfo.reset();
        return;
    }
    if (!text) {
        loginInfo = LoginInfo{};
        return;
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // A damaged record counts as none; it is set aside, not lost.
        log::Error("[SaveManager] {} is damaged; set aside and starting signed out", path);
        std::error_code ignored;
        std::filesystem::rename(path, path + ".damaged", ignored);
        loginInfo = LoginInfo{};
        return;
    }
    LoginInfo info;
    int method = j.value("loginMethod", 0);
    // A number outside the enum counts as signed out: 3 is Guest, while 4 or -1 becomes None.
    info.loginMethod =
        method >= 0 && method <= 3 ? static_cast<LoginInfo::LoginMethod>(method) : LoginInfo::LoginMethod::None;
    if (auto name = j.find("usernameForRilvexLoginMethod"); name != j.end() && name->is_string()) {
        info.usernameForRilvexLoginMethod = name->get<std::string>();
    }
    if (auto legacy = j.find("passwordForRilvexLoginMethod"); legacy != j.end()) {
        // A record from before the credential store: move the password there and rewrite the file.
        if (legacy->is_string()) Credentials::Shared().Set(LoginInfo::kPasswordEntry, legacy->get<std::string>());
        // WriteLoginInfo writes the member, not the local, so the member must be set first.
        loginInfo = info;
        WriteLoginInfo();
    }
    if (info.loginMethod == LoginInfo::LoginMethod::Rilvex) {
        info.passwordForRilvexLoginMethod = Credentials::Shared().Get(LoginInfo::kPasswordEntry).value_or("");
    }
    loginInfo = info;
}

// True without a record, because then nothing was due.
bool SaveManager::WriteLoginInfo() {
    if (!loginInfo) return true;
    return TryReplaceFile(LoginInfoPath(), LoginInfoJson(*loginInfo), "SaveManager");
}

// Writes the login record first, then the profile if there is a login method and a name to file it
// under. A failure of either gives false, but does not stop the other from being tried.
bool SaveManager::SaveLocal(bool isForce) {
    if (!isForce && !SaveFlags::syncActive) return false;
    // If the last save was at 10.0, an unforced call at 10.5 is still skipped and one at 10.6 goes
    // through.
    if (!isForce && Time::time() - lastSaveTime <= kSaveThrottle) return false;
    bool ok = true;
    if (loginInfo) {
        ok = WriteLoginInfo();
        if (profile && loginInfo->loginMethod != LoginInfo::LoginMethod::None && !currentUsername.empty()) {
            bool written = TryReplaceFile(ProfilePath(currentUsername),
                                          JsonConverterForPlayerData::SerializeProfile(*profile), "SaveManager");
            // Cleared only after a successful write, so a failed one leaves the flag up and
            // SaveOnLeaving forces another try.
            if (written) SaveFlags::unwritten = false;
            ok = ok && written;
        }
    }
    // Set after a failure too, so unforced retries also wait out the throttle.
    lastSaveTime = Time::time();
    return ok;
}

void SaveManager::SaveOnLeaving() {
    if (!loginInfo || loginInfo->loginMethod == LoginInfo::LoginMethod::None) return;
    SaveLocal(SaveFlags::unwritten);  // the throttle may skip a save only when nothing is left unwritten
}

void SaveManager::OnApplicationFocus(bool focused) {
    // Losing focus in the first two seconds of game time saves nothing.
    if (!focused && Time::time() >= kFocusGuard) SaveOnLeaving();
}

void SaveManager::OnApplicationQuit() {
    SaveOnLeaving();
}
void SaveManager::OnDestroy() {
    SaveOnLeaving();
}

// Sends the periodic server copy: outside scene 0, only after a change, and at least 90 seconds of
// real time after the previous attempt.
void SaveManager::Update() {
    if (Scenes::activeIndex() == 0 || !SaveFlags::anyChange) return;
    float now = Time::realtimeSinceStartup();
    if (now - lastChangeDate < kPeriodicCopy) return;
    // Cleared before the call because SyncWithWebServer can report failure at once, and its
    // callback raises the flag again; clearing it afterwards would lose the retry.
    SaveFlags::anyChange = false;
    lastChangeDate = now;
    SyncWithWebServer(
        [](bool ok) {
            if (!ok) SaveFlags::anyChange = true;  // try again at the next period
        },
        false);
}

// Every early exit reports through the callback, which may be empty. For a guest the forced local
// save is the whole sync, and its result is what gets reported. Forcing skips the sign-in checks,
// but a login record is still needed, and a profile too unless the player is a guest.
void SaveManager::SyncWithWebServer(std::function<void(bool)> callback, bool force) {
    auto report = [&](bool ok) {
        if (callback) callback(ok);
    };
    if (!force) {
        if (!SaveFlags::syncActive || !loginInfo || loginInfo->loginMethod == LoginInfo::LoginMethod::None) {
            return report(false);
        }
        if (loginInfo->loginMethod != LoginInfo::LoginMethod::Guest &&
            (!PlayFabManager::IsClientLoggedIn() || PlayFabManager::playfabID.empty())) {
            return report(false);
        }
    }
    if (!loginInfo) return report(false);
    if (loginInfo->loginMethod == LoginInfo::LoginMethod::Guest) return report(SaveLocal(true));
    if (!profile) return report(false);
    Ref<SaveManager> self(this);
    PlayFabManager::SaveProfile(*profile, [self, callback](bool ok, const std::optional<ServerError>&) {
        // The caller hears the result before the local save below, so the callback must not count
        // on the file being up to date.
        if (callback) callback(ok);
        if (ok) log::Info("[SaveManager] the account server holds the profile");
        if (ok && self) self->SaveLocal(true);
    });
}

// Ends with the stored profile, with a new one for this name, or with none if the file can't be
// read.
void SaveManager::LoadProfile(const std::string& username) {
    currentUsername = username;
    std::string path = ProfilePath(username);
    std::optional<std::string> text;
    try {
        text = ReadFile(path);
    } catch (const FileError& e) {
        log::Error("[SaveManager] {}", e.what());
        // SaveLocal writes no file without a profile, so dropping it keeps a fresh profile from
        // replacing the unreadable file.
        profile.reset();  // an unreadable file stays where it is
        return;
    }
    if (text) {
        try {
            profile = JsonConverterForPlayerData::DeserializeProfile(*text);
            if (profile) return;
        } catch (const JsonError& e) {
            log::Error("BrelmarkPask LoadProfile Exception : {}", e.what());
            std::error_code error;
            // Moved away because the new profile made below will be saved under the same path.
            std::filesystem::rename(path, path + ".damaged", error);
            if (error) log::Error("[SaveManager] cannot set {} aside: {}", path, error.message());
        }
    }
    profile = Profile(username);
}

// Loads before it returns, and onComplete runs inside this call. It is told no result, so check
// the profile there: after an unreadable file there is none.
void SaveManager::LoadProfileAsync(const std::string& username, const std::function<void()>& onComplete) {
    LoadProfile(username);
    if (onComplete) onComplete();
}

// Stricter than Logined, which needs only a login method: here a profile with a user name must be
// loaded as well.
bool SaveManager::IsLoggedIn() const {
    return Logined() && profile && !profile->Username().empty();
}

std::string SaveManager::GetGuestUsername() const {
    return Preferences::Shared().GetString("GuestName");
}

// Names under four characters, including an empty one, give false without a look at the disk.
bool SaveManager::HaveAGuestProfile() const {
    std::string name = GetGuestUsername();
    return text::Length(name) >= 4 && FileExists(ProfilePath(name));
}

// Throws where activeProfile gives null, so use that one when having no profile is normal.
Profile& SM::profile() {
    Profile* active = activeProfile();
    if (!active) throw MissingReference("no active profile");
    return *active;
}

// Fills the gap left when LoadLoginInfo could not read the file. From then on a save writes the
// login file again.
Ref<SaveManager> SM::repaired() {
    auto sm = SaveManager::Instance();
    if (sm && !sm->loginInfo) sm->loginInfo = LoginInfo{};
    return sm;
}

// Does not look at the login method, which is why HasKey tests Logined first.
Profile* SM::activeProfile() {
    auto sm = SaveManager::Instance();
    if (!sm) return nullptr;
    SaveManager& store = *sm;
    return store.profile ? &*store.profile : nullptr;
}

std::string SM::profileName() {
    Profile* active = activeProfile();
    return active ? active->Username() : std::string();
}

LoginInfo& SM::loginInfo() {
    auto sm = SaveManager::Instance();
    if (!sm) throw MissingReference("no login record");
    SaveManager& store = *sm;
    if (!store.loginInfo) throw MissingReference("no login record");
    return *store.loginInfo;
}

}  // namespace fv
