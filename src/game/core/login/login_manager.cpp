/*
 * Each sign-in route ends in LoadLobby, which clears the loading display and hands over to the
 * splash scene. The own-account and Facebook routes are chains of callbacks, each step starting
 * only after the one before it succeeded, while the guest route is a routine that loads a profile
 * by name. Before LoadLobby runs, a route must have put a profile into the save store and marked
 * its method in the login record, because Start reads that record to sign in again. Logging out
 * saves, resets the record, saves again and reloads scene 0.
 */
#include "game/core/login/login_manager.h"

#include "engine/base/text.h"
#include "engine/os/credentials.h"
#include "engine/os/folders.h"
#include "engine/os/platform.h"
#include "engine/os/preferences.h"
#include "game/core/legacy_preferences.h"
#include "game/core/login/facebook_manager_new.h"
#include "game/core/login/splash_scene.h"
#include "game/core/playfab_manager.h"
#include "game/core/profanity_filter.h"
#include "game/core/screens/dialog_system.h"
#include "game/core/sound_controller.h"
#include "services/rooms/rooms.h"

namespace fv {

namespace {

/// The store's login record, made when it is missing.
LoginInfo& Record(SaveManager& sm) {
    // The returned reference points into the store's own optional, so changes made through it are
    // changes to the store.
    if (!sm.loginInfo) sm.loginInfo.emplace();
    return *sm.loginInfo;
}

// With resetMethod set, the stored method goes back to None, so Start does not repeat a sign-in
// that has just been refused. An absent error still produces a toast, reading "Unknown error".
void Fail(const std::optional<ServerError>& error, bool resetMethod) {
    if (resetMethod) {
        if (auto sm = SM::repaired()) Record(*sm).loginMethod = LoginInfo::LoginMethod::None;
    }
    DialogSystem::HideLoading();
    DialogSystem::Notify(error ? error->ToString() : "Unknown error");
}

// Serves the Facebook steps that report only a bool and so have no ServerError to show. It resets
// the method in every case, unlike Fail.
void FailWith(const std::string& toast) {
    if (auto sm = SM::repaired()) Record(*sm).loginMethod = LoginInfo::LoginMethod::None;
    DialogSystem::HideLoading();
    DialogSystem::Notify(toast);
}

}  // namespace

// ---- remembered credentials ----

std::string LoginManager::RememberedUser() {
    return Preferences::Shared().GetString(kRememberedUser);
}

// Returns an empty string when no password is stored, which the login panel can put straight into
// its field.
std::string LoginManager::RememberedPassword() {
    // A password left in the plain preferences by an older version moves to the protected store.
    Preferences& prefs = Preferences::Shared();
    if (prefs.HasKey(kRememberedPassword)) {
        // The copy is made before the plain entry is deleted, and it replaces a password already
        // held under the same key. Once the plain entry is gone, later calls skip this branch.
        Credentials::Shared().Set(kRememberedPassword, prefs.GetString(kRememberedPassword));
        prefs.DeleteKey(kRememberedPassword);
    }
    return Credentials::Shared().Get(kRememberedPassword).value_or("");
}

void LoginManager::ForgetRemembered() {
    Preferences::Shared().SetString(kRememberedUser, "");
    Credentials::Shared().Remove(kRememberedPassword);
}

// Called from FinishRilvex, after the server has accepted the account and delivered a profile, so
// refused credentials are not remembered.
void LoginManager::Remember(const std::string& username, const std::string& password) {
    Preferences::Shared().SetString(kRememberedUser, username);
    Credentials::Shared().Set(kRememberedPassword, password);
}

std::string LoginManager::OldPreferencesFolder() {
    return DataFolder::File("shared_prefs");
}

// ---- life cycle ----

void LoginManager::Awake() {
    // The login panel and the splash scene reach this component through Instance(), so it has to
    // be registered before they use it.
    SetInstance();
    DialogSystem::Init();
}

void LoginManager::Start() {
    auto sm = SM::repaired();
    if (!sm) return;
    // A record already in memory is kept; the load runs only when there is none. If the load
    // leaves it empty, Record makes a blank one.
    if (!sm->loginInfo) sm->LoadLoginInfo();
    LoginInfo& record = Record(*sm);
    switch (record.loginMethod) {
        case LoginInfo::LoginMethod::Rilvex:
            // An automatic sign-in uses the credentials in the login record, not the remembered
            // ones that prefill the panel.
            LoginAsRilvex(record.usernameForRilvexLoginMethod, record.passwordForRilvexLoginMethod);
            break;
        case LoginInfo::LoginMethod::Facebook: LoginAsFacebook(); break;
        default: break;  // the player chooses on the login panel
    }
    // The import is due while the marker is still 0 and an old player name exists. LoadLobby sets
    // the marker to 1 when it goes on to the main menu, which makes this false on later starts.
    restoreOldProfile = Preferences::Shared().GetInt("RestoreOldProfile") == 0 &&
                        !Preferences::Shared().GetString("PlayerName").empty();
}

// ---- the flows ----

void LoginManager::FinishRilvex(const std::string& username, const std::string& password, Profile& profile) {
    // Common end of own-account sign-in and registration. The profile goes into the store first,
    // because LoadLobby may write the old preferences into the active profile.
    auto sm = SM::repaired();
    if (!sm) return Fail(std::nullopt, false);
    sm->profile = profile.CreateInstance();
    Record(*sm).RilvexLogin(username, password);
    Remember(username, password);
    LoadLobby();
}

void LoginManager::LoginAsRilvex(const std::string& username, const std::string& password) {
    SM::repaired();
    DialogSystem::ShowLoading("Logging in as Rilvex");
    // The replies may arrive after the scene has gone, so the callbacks hold a Ref and test it
    // before calling into the component. Username and password are captured by value for the same
    // reason.
    Ref<LoginManager> self(this);
    PlayFabManager::LoginWithRilvex(username, password, [self, username, password](bool ok, auto& error) {
        if (!ok) return Fail(error, true);
        PlayFabManager::GetOrCreateProfileForLogin(username,
                                                   [self, username, password](bool ok, auto& error, Profile* profile) {
                                                       // Both are tested because the next line dereferences
                                                       // the profile.
                                                       if (!ok || !profile) return Fail(error, true);
                                                       if (self) self->FinishRilvex(username, password, *profile);
                                                   });
    });
}

// Runs the same two steps as LoginAsRilvex, first the account and then the profile, but a failure
// here leaves the stored login method as it was.
void LoginManager::RegisterAsRilvex(const std::string& username, const std::string& password) {
    SM::repaired();
    DialogSystem::ShowLoading("Registering as Rilvex");
    Ref<LoginManager> self(this);
    PlayFabManager::RegisterWithRilvex(username, password, [self, username, password](bool ok, auto& error) {
        if (!ok) return Fail(error, false);
        PlayFabManager::GetOrCreateProfileForLogin(username,
                                                   [self, username, password](bool ok, auto& error, Profile* profile) {
                                                       if (!ok || !profile) return Fail(error, false);
                                                       if (self) self->FinishRilvex(username, password, *profile);
                                                   });
    });
}

// The order is logout, initialise, sign in, read the profile, sign in to PlayFab, fetch the game
// profile. Logging out first drops an earlier Facebook session before the new one begins. A
// failure at any step shows a toast and resets the stored method.
void LoginManager::LoginAsFacebook() {
    SM::repaired();
    DialogSystem::ShowLoading("Logging in as Facebook");
    Ref<LoginManager> self(this);
    FacebookManagerNew::Logout();
    FacebookManagerNew::Init([self](bool initialised) {
        if (!initialised) return FailWith("Facebook is not initialized");
        FacebookManagerNew::Login([self](bool signedIn) {
            if (!signedIn) return FailWith("Facebook login error");
            FacebookManagerNew::GetUserProfile([self](bool ok, const std::string& name, const std::string&) {
                if (!ok) return FailWith("No data received from Facebook");
                PlayFabManager::LoginWithFB(
                    FacebookManagerNew::GetFacebookUniqueID(), [self, name](bool ok, auto& error) {
                        if (!ok) return Fail(error, true);
                        // The name is cut by decoded characters, not bytes, so a multi-byte letter
                        // is never split. Spaces go first and then at most 15 characters stay:
                        // "Maria Garcia Lopez Diaz" becomes "MariaGarciaLope".
                        std::u32string compact;
                        for (char32_t c : text::Decode(name)) {
                            if (c != U' ') compact += c;
                        }
                        if (compact.size() > 15) compact.resize(15);
                        PlayFabManager::GetOrCreateProfileForLogin(text::Encode(compact),
                                                                   [self](bool ok, auto& error, Profile* profile) {
                                                                       if (!ok || !profile) return Fail(error, true);
                                                                       auto sm = SM::repaired();
                                                                       if (!sm) return Fail(std::nullopt, false);
                                                                       sm->profile = profile->CreateInstance();
                                                                       Record(*sm).FacebookLogin();
                                                                       // The profile and the record are stored even if this
                                                                       // component has gone; only the move to the lobby
                                                                       // depends on it.
                                                                       if (self) self->LoadLobby();
                                                                   });
                    });
            });
        });
    });
}

void LoginManager::LoginAsGuest() {
    SM::repaired();
    StartRoutine(GuestFlow(), "GuestFlow");
}

// Reuses the last guest name if it is still acceptable, otherwise makes up a new one, and loads
// the profile of that name. The store is fetched after the wait, so no pointer to it is held
// across the suspension.
Routine LoginManager::GuestFlow() {
    std::string name = Preferences::Shared().GetString("GuestName");
    DialogSystem::ShowLoading("Logging in as guest");
    co_await Seconds(Random::Range(1.5f, 2.2f));
    // Three characters or fewer count as no name, which also covers a first visit with an empty
    // preference: "Ann" is replaced, "Anna" is kept.
    if (text::Length(name) <= 3) name = "Guest" + std::to_string(Random::Range(1001, 999999));
    if (GameProfanityFilter::ContainsProfanity(name)) name = "Guest" + std::to_string(Random::Range(1001, 999999));
    auto sm = SM::repaired();
    if (!sm) {
        DialogSystem::HideLoading();
        DialogSystem::Notify("Unknown error");
        co_return;
    }
    sm->LoadProfile(name);
    if (!sm->profile) {
        // The profile file exists but cannot be read: it stays where it is, and the player is told.
        DialogSystem::HideLoading();
        DialogSystem::Notify("The game data could not be read");
        co_return;
    }
    Record(*sm).GuestLogin();
    // The guest's file is named after the name it was loaded under, which a later change of the
    // display name does not move.
    Preferences::Shared().SetString("GuestName", sm->currentUsername);
    LoadLobby();
}

// Can run twice in one login. When an import is due, the first pass applies the old preferences
// and starts a sync, and the sync's success calls this method again to reach the main menu.
void LoginManager::LoadLobby() {
    DialogSystem::HideLoading();
    auto sm = SM::repaired();
    if (restoreOldProfile && sm) {
        auto entries = PlayerPrefsUtility::GetAllStoredPlayerPrefs(OldPreferencesFolder());
        if (Profile* active = SM::activeProfile(); active && active->playerData_)
            PlayerPrefsUtility::Apply(entries, *active->playerData_);
        // Cleared before the sync starts, so the second pass takes the path to the main menu
        // instead of importing again.
        restoreOldProfile = false;
        Ref<LoginManager> self(this);
        sm->SyncWithWebServer(
            [self](bool ok) {
                if (ok) {
                    if (self) self->LoadLobby();
                    return;
                }
                DialogSystem::HideLoading();
                // OK quits the game. The "RestoreOldProfile" marker has not been written on this
                // path, so Start finds the import still due next time.
                DialogSystem::ShowDialog(true, "Error", "The game data is not synced", "OK", [] { Platform::Quit(); });
            },
            true);
        return;
    }
    SaveFlags::anyChange = false;
    Preferences::Shared().SetInt("RestoreOldProfile", 1);
    if (auto splash = SplashScene::Instance()) splash->LoadMainMenu();
}

// ---- logout ----

void LogoutButton::OnClickButton() {
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    if (rooms::Rooms::client().IsConnected()) rooms::Rooms::client().Disconnect();
    PlayFabManager::LogOut();
    if (auto sm = SaveManager::Instance(); sm && sm->loginInfo) {
        sm->SaveLocal(true);  // the last changes reach the file before the login is reset
        // The reset must be saved as well: with the old method still in the file, Start would sign
        // the player straight back in.
        Record(*sm).ResetLogin();
        sm->SaveLocal(true);
    }
    // Objects marked to survive loads are left alone here. SplashScene::Awake removes the ones it
    // knows by name once scene 0 is entered.
    for (Object* root : World::Current().Roots()) {
        if (!root->keptAcrossLoads()) Object::Destroy(Ref<Object>(root));
    }
    Scenes::Load(0);
}

}  // namespace fv
