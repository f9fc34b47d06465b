/*
 * Keeps named secrets between runs, either in the desktop keyring through libsecret or in a file
 * encrypted with libsodium. Shared chooses one of the two on first use and hands out the same
 * store until ForgetShared drops it. The file store loads its key and secrets on first need,
 * answers from memory, and seals the whole set again on each change. The keyring store holds
 * nothing itself and asks the service on every call. NewSecret is separate and makes random
 * secrets as hex text.
 */
#include "engine/os/credentials.h"

#include "engine/base/log.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"

#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace fv {
namespace {

using Json = nlohmann::json;

// The sealed file holds a random nonce followed by the secretbox of a JSON object of name to secret.
class SealedFileStore : public Credentials {
public:
    // sodium_init may be called repeatedly: it returns 1 when already started, and only a negative
    // result is a failure.
    explicit SealedFileStore(const std::string& folder)
        : sealedPath_(folder + "/credentials.sealed"), keyPath_(folder + "/credentials.key") {
        if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    }
    ~SealedFileStore() override { sodium_memzero(key_.data(), key_.size()); }

    std::optional<std::string> Get(std::string_view name) override {
        // Reading never creates a key. While there is none, the store stays unopened and each call
        // looks for the key file again.
        if (!Open()) return std::nullopt;
        auto found = secrets_.find(std::string(name));
        if (found == secrets_.end()) return std::nullopt;
        return found->second;
    }
    bool Set(std::string_view name, std::string_view secret) override {
        if (!Open(true)) return false;
        secrets_[std::string(name)] = std::string(secret);
        return Write();
    }
    bool Remove(std::string_view name) override {
        if (!Open()) return false;
        // A name that is not stored counts as removed, and the file is not written again.
        if (secrets_.erase(std::string(name)) == 0) return true;
        return Write();
    }
    std::string_view kind() const override { return "sealed file"; }

private:
    /// Reads the key and the sealed secrets once. With `create`, makes a key when there is none.
    bool Open(bool create = false) {
        if (open_) return true;
        std::optional<std::string> key;
        // An unreadable key file ends the attempt here. Treating it as absent would let `create`
        // put a new key in its place.
        try {
            key = ReadFile(keyPath_);
        } catch (const FileError& e) {
            log::Warn("[Credentials] {}", e.what());
            return false;
        }
        // A key is exactly 32 bytes, so another length cannot be used. The sealed file is moved
        // away with it, and the store then goes on as if no key had existed.
        if (key && key->size() != key_.size()) {
            log::Warn("[Credentials] {} is damaged; the secrets sealed with it are lost", keyPath_);
            SetAside(keyPath_);
            SetAside(sealedPath_);
            key.reset();
        }
        if (!key) {
            if (!create) return false;
            randombytes_buf(key_.data(), key_.size());
            std::string bytes(reinterpret_cast<const char*>(key_.data()), key_.size());
            // The key must be on disk before anything is sealed with it, otherwise the secrets
            // could not be opened in the next run. If it cannot be kept, the store stays closed.
            bool kept = TryReplaceFile(keyPath_, bytes, "Credentials", 0600);
            sodium_memzero(bytes.data(), bytes.size());
            if (!kept) return false;
            SetAside(sealedPath_);  // sealed with a key that is gone
            open_ = true;
            return true;
        }
        struct stat info{};
        // The mask 077 covers all group and other permissions: 0644 leaves 044 and is tightened,
        // while 0600 leaves 0.
        if (::stat(keyPath_.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
            log::Warn("[Credentials] {} was readable by others; now owner-only", keyPath_);
            ::chmod(keyPath_.c_str(), 0600);
        }
        std::copy(key->begin(), key->end(), reinterpret_cast<char*>(key_.data()));
        // sodium_memzero is used because the compiler may drop an ordinary memset on a buffer that
        // is not read again.
        sodium_memzero(key->data(), key->size());
        open_ = true;
        ReadSealed();
        return true;
    }

    void ReadSealed() {
        std::optional<std::string> sealed;
        try {
            sealed = ReadFile(sealedPath_);
        } catch (const FileError& e) {
            log::Warn("[Credentials] {}", e.what());
            return;
        }
        if (!sealed) return;
        // The nonce takes 24 bytes and the authentication tag 16, so a 100-byte file holds 60
        // bytes of JSON. For a file below 40 bytes the subtraction would wrap around, hence the
        // size test before it.
        const size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
        bool opened = false;
        std::string plain;
        if (sealed->size() >= overhead) {
            plain.resize(sealed->size() - overhead);
            auto* bytes = reinterpret_cast<const unsigned char*>(sealed->data());
            // The nonce is the first part of the file, and the tag and ciphertext follow. The call
            // fails on a wrong key as well as on any altered byte, and `plain` is then not used.
            opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                bytes + crypto_secretbox_NONCEBYTES,
                                                sealed->size() - crypto_secretbox_NONCEBYTES, bytes, key_.data()) == 0;
        }
        if (opened) {
            // Parsing without exceptions yields a discarded value for bad JSON, which is not an
            // object and so ends in the warning below. Entries that are not strings are skipped.
            Json parsed = Json::parse(plain, nullptr, false);
            sodium_memzero(plain.data(), plain.size());
            if (parsed.is_object()) {
                for (auto& [name, secret] : parsed.items()) {
                    if (secret.is_string()) secrets_[name] = secret.get<std::string>();
                }
                return;
            }
        }
        log::Warn("[Credentials] {} does not open with its key; set aside, the secrets in it are lost", sealedPath_);
        SetAside(sealedPath_);
    }

    // Seals all secrets as one piece, so a change to one rewrites the file. With 60 bytes of JSON
    // the result is 24 + 16 + 60 = 100 bytes.
    bool Write() {
        Json all = Json::object();
        for (auto& [name, secret] : secrets_) all[name] = secret;
        std::string plain = all.dump();
        std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        // Each write needs a new nonce, because using one twice with the same key would reveal
        // relations between the two contents.
        randombytes_buf(out, crypto_secretbox_NONCEBYTES);
        crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                              plain.size(), out, key_.data());
        sodium_memzero(plain.data(), plain.size());
        return TryReplaceFile(sealedPath_, sealed, "Credentials", 0600);
    }

    static void SetAside(const std::string& path) {
        // Renaming replaces an earlier file of that name, so only the latest damaged copy is kept.
        if (FileExists(path)) std::rename(path.c_str(), (path + ".damaged").c_str());
    }

    std::string sealedPath_;
    std::string keyPath_;
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key_{};
    std::map<std::string, std::string> secrets_;
    bool open_ = false;
};

// Storing, looking up and clearing must share this schema, since the keyring matches items by
// schema and `name`. The null entry ends the attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.frontveil.Credential", SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}}};
    return &schema;
}

class KeyringStore : public Credentials {
public:
    std::optional<std::string> Get(std::string_view name) override {
        GError* error = nullptr;
        std::string key(name);
        gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
        // No result without an error means the name is not stored, so only a real failure is
        // logged, though both return nothing.
        if (Failed("read", error)) return std::nullopt;
        if (!found) return std::nullopt;
        std::string secret(found);
        secret_password_free(found);
        return secret;
    }
    bool Set(std::string_view name, std::string_view secret) override {
        GError* error = nullptr;
        std::string key(name), value(secret), label = "Frontveil: " + key;
        // An item with the same `name` is replaced. The trailing null ends the list of attribute
        // pairs.
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error,
                                   "name", key.c_str(), nullptr);
        sodium_memzero(value.data(), value.size());
        return !Failed("keep", error);
    }
    bool Remove(std::string_view name) override {
        GError* error = nullptr;
        std::string key(name);
        // The call's own result is false when nothing matched, so success is judged by the error
        // alone and a missing name counts as removed.
        secret_password_clear_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
        return !Failed("remove", error);
    }
    std::string_view kind() const override { return "keyring"; }

private:
    // Takes over the error: it is logged and freed here, and callers must not touch it afterwards.
    static bool Failed(const char* what, GError* error) {
        if (!error) return false;
        log::Warn("[Credentials] the keyring could not {} a secret: {}", what, error->message);
        g_error_free(error);
        return true;
    }
};

std::unique_ptr<Credentials>& SharedStore() {
    static std::unique_ptr<Credentials> store;
    return store;
}

}  // namespace

std::unique_ptr<Credentials> Credentials::SealedFile(const std::string& folder) {
    return std::make_unique<SealedFileStore>(folder);
}

std::unique_ptr<Credentials> Credentials::Keyring() {
    // Without a session bus there is no keyring to ask, and asking would try to start one.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !bus[0]) return nullptr;
    GError* error = nullptr;
    // Connects once only to learn whether a service answers. The reference is released again, as
    // the password calls find the service themselves.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!service) {
        if (error) {
            log::Info("[Credentials] no keyring answers: {}", error->message);
            g_error_free(error);
        }
        return nullptr;
    }
    g_object_unref(service);
    return std::make_unique<KeyringStore>();
}

Credentials& Credentials::Shared() {
    auto& store = SharedStore();
    if (!store) {
        // With an overridden data folder the keyring is passed over, so the secrets stay inside
        // that folder. The sealed file is also the fallback when no keyring answers.
        if (!DataFolder::Overridden()) store = Keyring();
        if (!store) store = SealedFile(DataFolder::Path());
        log::Info("[Credentials] secrets are kept in the {}", store->kind());
    }
    return *store;
}

// References obtained from Shared before this call are no longer valid. The next call to Shared
// chooses a store again.
void Credentials::ForgetShared() {
    SharedStore().reset();
}

// Each byte becomes two hex digits, so 32 bytes give 64 characters. Zero or a negative count gives
// an empty string.
std::string NewSecret(int bytes) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    std::vector<unsigned char> raw(static_cast<size_t>(std::max(bytes, 0)));
    randombytes_buf(raw.data(), raw.size());
    // The extra character takes the terminating null that sodium_bin2hex writes, and it is removed
    // again below.
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

}  // namespace fv
