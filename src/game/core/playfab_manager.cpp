/*
 * Passes registration, sign-in, naming and upload requests to one shared account client and turns
 * its replies into a success flag plus an optional ServerError. A successful sign-in leaves its
 * token and ids in PlayFabManager's static fields. GetOrCreateProfileForLogin fetches the
 * account's data and either merges it into the locally loaded profile or, when there is next to
 * none, settles a display name, carries guest progress over and uploads the result. The steps are
 * chained through completions, so a later step starts from the reply to the earlier one.
 */
#include "game/core/playfab_manager.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/os/files.h"
#include "engine/os/preferences.h"
#include "game/core/extension.h"
#include "game/core/json_converter.h"
#include "game/core/save_manager.h"
#include "services/accounts/account_client.h"

#include <stdexcept>

namespace fv {

namespace {

// A function-local static is built on first use, whatever the start-up order. Returning a
// reference lets UseClient replace the pointer in place; it is null until then.
std::shared_ptr<accounts::AccountClient>& Client() {
    static std::shared_ptr<accounts::AccountClient> client;
    return client;
}

// Runs in the success branch of registration and of both sign-ins, so a failed attempt leaves the
// previous token and ids untouched.
void Remember(const accounts::SignInResult& result) {
    PlayFabManager::token = result.token;
    PlayFabManager::entityID = result.entityId;
    PlayFabManager::playfabID = result.accountId;
}

ServerError LogFailure(const accounts::AccountStatus& status) {
    log::Error("{}", status.ToJson());
    return ServerError::Create(status.code);
}

/// Makes sure the store exists and holds a login record; null when there is no store.
std::string Cut(std::u32string name, size_t atMost) {
    // The limit counts code points because the cut comes before encoding; cutting encoded bytes
    // could split a character.
    if (name.size() > atMost) name.resize(atMost);
    return text::Encode(name);
}

}  // namespace

// ---- errors ----

ServerError ServerError::Create(int code) {
    ServerError error;
    // serverErrorCode stays empty, so GetErrorObject returns this code for an error built here.
    error.playfabErrorCode = code;
    error.errorString = accounts::CodeName(code);
    return error;
}

int ServerError::GetErrorObject() const {
    if (serverErrorCode) return *serverErrorCode;
    if (playfabErrorCode) return *playfabErrorCode;
    throw std::logic_error("GetErrorObject");
}

std::string ServerError::GetErrorString() const {
    // errorString is returned when there is no playfabErrorCode. An error from Create has one, so
    // players get PlayerText for the code and not the CodeName kept in errorString.
    if (!playfabErrorCode) return errorString;
    return accounts::PlayerText(*playfabErrorCode);
}

// ---- the client ----

void PlayFabManager::UseClient(std::shared_ptr<accounts::AccountClient> client) {
    Client() = std::move(client);
}
accounts::AccountClient* PlayFabManager::client() {
    // Borrowed pointer, null without a client. Ownership stays with the shared pointer, so do not
    // keep it across a UseClient call.
    return Client().get();
}

bool PlayFabManager::IsClientLoggedIn() {
    return Client() && Client()->IsSignedIn();
}

namespace {

/// Runs `call` with the client, or completes at once with a connection error when there is none.
template <typename Call>
void WithClient(const PlayFabManager::AccountDone& done, Call call) {
    if (!Client()) {
        if (done) done(false, ServerError::Create(2));
        return;
    }
    // The call runs before WithClient returns, which is why callers may capture their arguments by
    // reference. Reply handlers capture the completion by value, because a reply may come after
    // those arguments are gone.
    call(*Client());
}

}  // namespace

void PlayFabManager::RegisterWithRilvex(const std::string& username, const std::string& password, AccountDone done) {
    WithClient(done, [&](accounts::AccountClient& c) {
        c.Register(username, password, [done](const accounts::AccountStatus& status, const accounts::SignInResult& r) {
            if (!status.ok()) return done(false, LogFailure(status));
            // The ids are stored before the completion runs, so code started from it already sees
            // the new account.
            Remember(r);
            done(true, std::nullopt);
        });
    });
}

void PlayFabManager::LoginWithRilvex(const std::string& username, const std::string& password, AccountDone done) {
    // A second login during a pending one is refused at once, and the flag stays set for the
    // first.
    if (isLoggingIn) return done(false, ServerError::Create(1));
    WithClient(done, [&](accounts::AccountClient& c) {
        // Set in here and not before WithClient: without a client no reply would come to clear it,
        // and later logins would be refused.
        isLoggingIn = true;
        c.Login(username, password, [done](const accounts::AccountStatus& status, const accounts::SignInResult& r) {
            // Cleared on success and failure alike, and before the completion, so the completion
            // can start another login.
            isLoggingIn = false;
            if (!status.ok()) return done(false, LogFailure(status));
            Remember(r);
            done(true, std::nullopt);
        });
    });
}

void PlayFabManager::LoginWithFB(const std::string& socialToken, AccountDone done) {
    WithClient(done, [&](accounts::AccountClient& c) {
        c.LoginWithSocialToken(socialToken,
                               [done](const accounts::AccountStatus& status, const accounts::SignInResult& r) {
                                   if (!status.ok()) return done(false, LogFailure(status));
                                   Remember(r);
                                   done(true, std::nullopt);
                               });
    });
}

void PlayFabManager::CheckDisplayNameIsUseable(const std::string& name, AccountDone done) {
    WithClient(done, [&](accounts::AccountClient& c) {
        c.GetAccountInfo(name, [done](const accounts::AccountStatus& status, const accounts::AccountInfoResult& info) {
            if (status.ok()) {
                // A successful lookup can mean the name has an owner. An account id longer than
                // three characters counts as one; a shorter or empty id leaves the name free.
                if (info.accountId.size() > 3) return done(false, ServerError::Create(kNameTaken));
                return done(true, std::nullopt);
            }
            // With these codes the lookup failed but the name still counts as free, and nothing is
            // logged. Other codes leave the question open and are reported as errors.
            switch (status.code) {
                case 1001:
                case 1058:
                case 1134:
                case 1423:
                case 3001: return done(true, std::nullopt);
                default: return done(false, LogFailure(status));
            }
        });
    });
}

void PlayFabManager::UpdateDisplayName(const std::string& name, AccountDone done) {
    WithClient(done, [&](accounts::AccountClient& c) {
        c.UpdateDisplayName(name, [done](const accounts::AccountStatus& status) {
            if (!status.ok()) return done(false, LogFailure(status));
            done(true, std::nullopt);
        });
    });
}

namespace {

/// One upload, ten keys a request; each reply sends the next batch. Held only by its reply.
struct Upload : std::enable_shared_from_this<Upload> {
    // The upload's own packed copy, so later changes to the profile do not mix into batches still
    // to be sent.
    Profile::PackedData all;
    PlayFabManager::AccountDone done;

    void Send(size_t offset) {
        WithClient(done, [&](accounts::AccountClient& c) {
            // With 11 entries, offset 0 gives 10 < 11, so ten go out and more follow; offset 10
            // gives 20 < 11, false, so the rest goes as the last batch. Exactly ten entries need
            // one request.
            bool more = offset + 10 < all.size();
            auto batch = Extension::SubArrayDeepClone(all, static_cast<int>(offset), more ? 10 : -1);
            // The captured self keeps the upload alive until the reply, after SaveProfile has
            // dropped its own pointer. shared_from_this needs an object owned by a shared_ptr,
            // hence make_shared there.
            c.UpdateUserData(batch, [self = shared_from_this(), offset, more](const accounts::AccountStatus& status) {
                if (!status.ok()) {
                    // A failed batch stops the chain; batches already accepted are not taken back.
                    if (self->done) self->done(false, LogFailure(status));
                } else if (more) {
                    self->Send(offset + 10);
                } else if (self->done) {
                    self->done(true, std::nullopt);
                }
            });
        });
    }
};

}  // namespace

void PlayFabManager::SaveProfile(const Profile& profile, AccountDone done) {
    auto upload = std::make_shared<Upload>();
    try {
        // Packing is finished before the first request, so a profile over the chunk limit is
        // refused before anything is sent.
        upload->all = profile.Data();
    } catch (const ProfileTooLarge& e) {
        log::Error("[PlayFabManager] not uploaded: {}", e.what());
        if (done) done(false, ServerError::Create(1));
        return;
    }
    // Moved after the try block because the handler above still needs the completion.
    upload->done = std::move(done);
    upload->Send(0);
}

void PlayFabManager::LogOut() {
    // The local ids are cleared even when there is no client to forget its credentials.
    token.clear();
    entityID.clear();
    playfabID.clear();
    if (Client()) Client()->ForgetCredentials();
}

// ---- the profile at a sign-in ----

namespace {

void CarryGuestOver(SaveManager& sm, const std::string& displayName) {
    auto zeroFirstCurrencies = [&sm] {
        if (!sm.profile || !sm.profile->playerData_) return;
        for (auto& record : *sm.profile->playerData_) {
            // Set rewrites the record as the int 0, whatever kind it was, and raises the save
            // flags.
            if (record && record->key == "PostedFirstCurrencies") record->Set("PostedFirstCurrencies", 0);
        }
    };
    if (!sm.profile || !sm.HaveAGuestProfile()) return;
    log::Debug("Load from guest : {}", displayName);
    try {
        auto text = ReadFile(SaveManager::ProfilePath(sm.GetGuestUsername()));
        auto guest = text ? JsonConverterForPlayerData::DeserializeProfile(*text) : std::nullopt;
        // Records already in the new profile win over the guest's. SetData also brings in the
        // guest's user name, so SetUsername has to come after it.
        if (guest) sm.profile->SetData(guest->Data());
        sm.profile->SetUsername(displayName);
    } catch (const std::exception& e) {
        log::Error("[PlayFabManager] the guest's progress could not be carried over: {}", e.what());
        // A merge that throws may have added part of the guest's records, so the profile is loaded
        // again under the new name.
        sm.LoadProfile(displayName);
    }
    // Runs after a merge and after a failed one. The lambda checks the profile again because the
    // reload may have left none.
    zeroFirstCurrencies();
}

void FinishNewAccount(const std::string& displayName, const PlayFabManager::ProfileDone& done) {
    auto sm = SM::repaired();
    if (!sm) return done(false, ServerError::Create(1), nullptr);
    SaveManager& store = *sm;
    store.LoadProfile(displayName);
    if (!store.profile) return done(false, ServerError::Create(1), nullptr);
    // Guest progress has to be merged before SaveProfile, which packs the profile as it stands at
    // that moment.
    CarryGuestOver(store, displayName);
    PlayFabManager::SaveProfile(*store.profile, [done](bool ok, const std::optional<ServerError>& error) {
        // The active profile is looked up again when the upload ends, since the store may have
        // changed meanwhile. If it is gone, a successful upload is still reported as a failure.
        Profile* saved = ok ? SM::activeProfile() : nullptr;
        if (!saved) return done(false, error ? error : ServerError::Create(1), nullptr);
        done(true, std::nullopt, saved);
    });
}

void NameNewAccount(const std::string& username, const PlayFabManager::ProfileDone& done) {
    std::u32string candidate = text::Decode(username);
    while (candidate.size() < 4) candidate += text::Decode(Extension::GetRandomLetter());
    // The name has at least four code points by now, padded with random letters if needed, and is
    // cut to 24 for the first try.
    std::string first = Cut(candidate, 24);
    auto adopt = [done](const std::string& name) {
        PlayFabManager::UpdateDisplayName(name, [name, done](bool ok, const std::optional<ServerError>& error) {
            if (!ok) return done(false, error, nullptr);
            FinishNewAccount(name, done);
        });
    };
    PlayFabManager::CheckDisplayNameIsUseable(
        first, [first, adopt, done](bool free, const std::optional<ServerError>& error) {
            if (free) return adopt(first);
            // The second try is for a taken name alone; after another error, a new name would not
            // help.
            if (!error || error->playfabErrorCode != PlayFabManager::kNameTaken) return done(false, error, nullptr);
            // Three random additions make the name differ, then letters are dropped from the front
            // until 25 remain, which keeps the new ending. If each addition is one letter, a
            // 24-letter name grows to 27 and loses its first two.
            std::u32string second = text::Decode(first);
            for (int i = 0; i < 3; ++i) second += text::Decode(Extension::GetRandomLetter());
            while (second.size() > 25) second.erase(second.begin());
            std::string name = text::Encode(second);
            PlayFabManager::CheckDisplayNameIsUseable(
                name, [name, adopt, done](bool ok, const std::optional<ServerError>& e) {
                    // There is no third try: a second name that is also refused ends the sign-in
                    // with that error.
                    if (!ok) return done(false, e, nullptr);
                    adopt(name);
                });
        });
}

}  // namespace

void PlayFabManager::GetOrCreateProfileForLogin(const std::string& username, const ProfileDone& done) {
    SM::repaired();
    if (!Client()) return done(false, ServerError::Create(2), nullptr);
    Client()->GetUserData(Profile::GetDataKeys(),
                          [username, done](const accounts::AccountStatus& status, const accounts::UserData& data) {
                              if (!status.ok()) return done(false, LogFailure(status), nullptr);
                              // An upload holds the user name plus its record chunks, so one entry
                              // or none means no saved records, and the account is set up as new.
                              if (data.size() <= 1) return NameNewAccount(username, done);
                              auto sm = SM::repaired();
                              if (!sm) return done(false, ServerError::Create(1), nullptr);
                              SaveManager& store = *sm;
                              try {
                                  store.LoadProfile(username);
                                  if (!store.profile)
                                      throw std::runtime_error("no profile could be loaded for " + username);
                                  // Local records win over the account's, and records missing
                                  // locally are added. Bad JSON throws and ends in the handler
                                  // below.
                                  store.profile->SetData(data);
                              } catch (const std::exception& e) {
                                  log::Error("[PlayFabManager] the account's data could not be merged: {}", e.what());
                                  return done(false, ServerError::Create(1), nullptr);
                              }
                              // Called outside the try block, so an exception from the completion
                              // is not mistaken for a failed merge.
                              done(true, std::nullopt, &*store.profile);
                          });
}

}  // namespace fv
