#pragma once
// The protected credential store: secrets (the own account's password) encrypted at rest and
// readable only by this user. The desktop's keyring holds them when one answers; otherwise, and
// always when the data folder was named with --data-dir (so that a test or a second player on the
// same desktop stays apart), a sealed file in the data folder does, with its key in an owner-only
// key file beside it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fv {

class Credentials {
public:
    virtual ~Credentials() = default;

    virtual std::optional<std::string> Get(std::string_view name) = 0;
    /// False (and a log line) when the secret could not be kept.
    virtual bool Set(std::string_view name, std::string_view secret) = 0;
    virtual bool Remove(std::string_view name) = 0;
    virtual std::string_view kind() const = 0;  // "keyring" or "sealed file"

    /// The store of this run, chosen on first use as described above.
    static Credentials& Shared();
    static void ForgetShared();  // tests

    /// credentials.sealed and credentials.key in `folder`.
    static std::unique_ptr<Credentials> SealedFile(const std::string& folder);
    /// The desktop's keyring, or null when none answers.
    static std::unique_ptr<Credentials> Keyring();
};

/// A new secret of `bytes` random bytes from the system's entropy, as lower-case hex. Never from the
/// game's seeded random source: two devices started with the same seed must not share a secret.
std::string NewSecret(int bytes);

}  // namespace fv
