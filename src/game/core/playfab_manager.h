#pragma once
// The game's side of the account service: own-account registration and sign-in, social-token
// sign-in, the profile fetch (merged into the local profile, or created with a unique display name
// and a guest's progress carried over) and the batched upload. Every operation completes once, on
// the main thread, through the completion it is given.
#include "game/core/profile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fv {

namespace accounts {
class AccountClient;
}

/// A backend error as the login screens show it.
class ServerError {
public:
    std::string errorString;
    std::optional<int> playfabErrorCode;
    std::optional<int> serverErrorCode;  // never set by this game

    static ServerError Create(int code);
    int GetErrorObject() const;  // throws std::logic_error when no code is set
    std::string GetErrorString() const;
    std::string ToString() const { return GetErrorString(); }
};

class PlayFabManager {
public:
    static inline std::string token;
    static inline std::string entityID;
    static inline std::string playfabID;
    static inline bool isLoggingIn = false;

    using AccountDone = std::function<void(bool success, const std::optional<ServerError>& error)>;
    /// On success `profile` is the save store's active profile; on failure it is null.
    using ProfileDone = std::function<void(bool success, const std::optional<ServerError>& error, Profile* profile)>;

    static void RegisterWithRilvex(const std::string& username, const std::string& password, AccountDone done);
    static void LoginWithRilvex(const std::string& username, const std::string& password, AccountDone done);
    static void LoginWithFB(const std::string& socialToken, AccountDone done);
    static void GetOrCreateProfileForLogin(const std::string& username, const ProfileDone& done);
    static void CheckDisplayNameIsUseable(const std::string& name, AccountDone done);
    static void UpdateDisplayName(const std::string& name, AccountDone done);
    /// Uploads "username" and the record chunks, ten keys a request; a profile too large for the
    /// backend fails whole and sends nothing.
    static void SaveProfile(const Profile& profile, AccountDone done);
    static void LogOut();
    static bool IsClientLoggedIn();

    /// The account client of this run (set up with the services); without one every call fails
    /// with "Connection error".
    static void UseClient(std::shared_ptr<accounts::AccountClient> client);
    static accounts::AccountClient* client();

    static constexpr int kNameTaken = 1058;
};

}  // namespace fv
