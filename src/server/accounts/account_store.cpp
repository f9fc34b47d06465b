/*
 * Keeps accounts, their sessions and their key-value data in one SQLite database, reached through
 * a single connection under one mutex. Registering or signing in yields a random token; later
 * calls present it, and AccountOfToken maps it back to an account. Password hashing is slow, so it
 * runs outside the mutex and is bounded by a semaphore of its own. Calls that write several rows
 * use a transaction, so leaving early by return or exception undoes them. The constructor must
 * start libsodium and open the database before any other call can work.
 */
#include "server/accounts/account_store.h"

#include "server/accounts/sign_in_throttle.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <unordered_set>

namespace fv::accounts {

namespace {

// "FVAC" in the database header marks the file as ours.
constexpr int kApplicationId = 0x46564143;
// Open refuses a file with a higher number and stamps this one on the rest. The schema's IF NOT
// EXISTS leaves existing tables as they are, so changing a column takes a migration step in Open
// as well as a new number here.
constexpr int kSchemaVersion = 1;

// username and password_hash stay NULL for accounts made through a social network, and
// display_name until it is set; SQLite's UNIQUE allows many NULLs. NOCASE folds ASCII letters
// only, so "Anna" and "anna" are the same name. The sessions table holds a digest of the token,
// not the token.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id            TEXT PRIMARY KEY,
    entity_id     TEXT NOT NULL UNIQUE,
    username      TEXT UNIQUE COLLATE NOCASE,
    password_hash TEXT,
    social_id     TEXT UNIQUE,
    display_name  TEXT UNIQUE COLLATE NOCASE,
    created_ms    INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id),
    expires_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_ms);
CREATE TABLE IF NOT EXISTS user_data (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    key        TEXT NOT NULL,
    value      TEXT NOT NULL,
    PRIMARY KEY (account_id, key)
);
)sql";

// sodium_bin2hex also writes a terminating NUL, hence the extra byte that is dropped again: 8
// bytes need a buffer of 17 and give 16 characters.
std::string Hex(const unsigned char* bytes, std::size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    randombytes_buf(buf.data(), buf.size());
    return Hex(buf.data(), buf.size());
}

// Unkeyed and unsalted, so equal input gives an equal digest and a row can be found by it.
// Changing the algorithm or length would orphan the stored sessions, and also the accounts that
// LoginSocial keyed by a token's digest.
std::string Digest(std::string_view text) {
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    return Hex(out, sizeof out);
}

bool ValidUtf8WithoutControls(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >>
        // 4 is 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80
        // matches none and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text, and keeps the loop
        // below from reading past it.
        if (extra < 0 || i + extra >= s.size()) return false;
        if (extra == 0 && (c < 0x20 || c == 0x7F)) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

bool ValidUsername(std::string_view s) {
    if (s.empty() || s.size() > kMaxUsernameLength) return false;
    for (char c : s) {
        // The cast matters: isalnum is undefined for negative values, which plain char can hold
        // for bytes above 0x7F.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ' ') return false;
    }
    return true;
}

// Applied to writes only; reading a key of another form simply finds no row.
bool ValidKey(std::string_view s) {
    if (s.empty() || s.size() > kMaxKeyBytes) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

template <typename T>
Outcome<T> Fail(AccountCode code, std::string message) {
    Outcome<T> o;
    o.code = code;
    o.message = std::move(message);
    return o;
}

// Used for the throttle key, so that spellings the NOCASE column treats as one name also share one
// failure count.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// dbMutex guards db and every statement on it. NewSession and AccountOfToken do not lock, so their
// callers must already hold it; the mutex is not recursive. HashPassword and VerifyPassword are
// called without it.
struct AccountStore::Impl {
    AccountStoreOptions options;
    std::mutex dbMutex;
    std::unique_ptr<SQLite::Database> db;
    // Starts with two slots, and the constructor adds more if the options ask for them. A thread
    // that finds none free waits, which bounds the memory that hashing takes at once.
    std::counting_semaphore<64> hashSlots{2};
    SignInThrottle byName{3};
    SignInThrottle byClient{20};
    std::string dummyHash;  // verified against for unknown names, so they take as long as known ones

    // These limits shape new hashes only. libsodium writes them into the hash string and verifies
    // with what it finds there, so passwords stored under another setting still verify.
    unsigned long long opslimit() const {
        return options.cheapPasswordHashes ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    }
    std::size_t memlimit() const {
        return options.cheapPasswordHashes ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    }

    void Log(std::string_view line) const {
        if (options.log) {
            options.log(line);
        } else {
            // A string_view need not end in NUL, so its length is passed along.
            std::fprintf(stderr, "[Accounts] %.*s\n", static_cast<int>(line.size()), line.data());
        }
    }

    // Session expiry, creation times and the sign-in throttle all read this clock, so a nowMs
    // option moves them together.
    int64_t Now() const {
        if (options.nowMs) return options.nowMs();
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }

    std::string HashPassword(const std::string& password) {
        char out[crypto_pwhash_STRBYTES];
        hashSlots.acquire();
        int rc = crypto_pwhash_str(out, password.data(), password.size(), opslimit(), memlimit());
        hashSlots.release();
        // Reaches HandleAccountCall as a std::exception and is answered as an internal error.
        if (rc != 0) throw std::runtime_error("out of memory while hashing a password");
        return out;
    }

    bool VerifyPassword(const std::string& hash, const std::string& password) {
        hashSlots.acquire();
        int rc = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size());
        hashSlots.release();
        return rc == 0;
    }

    void Open();
    Session NewSession(const std::string& accountId, const std::string& entityId);
    Outcome<std::string> AccountOfToken(const std::string& token);
};

void AccountStore::Impl::Open() {
    namespace fs = std::filesystem;
    const std::string& path = options.path;
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    // A failure here is not reported on the spot; opening the file then fails and is turned into
    // the damaged error.
    if (!folder.empty()) fs::create_directories(folder, ec);
    // Must be asked before the open below, which creates a missing file. An empty file counts as
    // new and skips the checks.
    bool existed = fs::exists(path, ec) && fs::file_size(path, ec) > 0;

    auto damaged = [&](const std::string& why) {
        return AccountStoreError(
            fmt::format("the accounts database {} cannot be used ({}); it was left as it is", path, why));
    };
    try {
        db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        if (existed) {
            // Read-only checks first: nothing is written to a file that is not ours and intact.
            int appId = db->execAndGet("PRAGMA application_id").getInt();
            std::string check = db->execAndGet("PRAGMA quick_check").getString();
            if (check != "ok") throw damaged("integrity check: " + check);
            int tables = db->execAndGet("SELECT count(*) FROM sqlite_master").getInt();
            // A database without our mark is still accepted while it holds no tables, because
            // there is nothing in it to overwrite.
            if (appId != kApplicationId && tables > 0) throw damaged("it belongs to another program");
            int version = db->execAndGet("PRAGMA user_version").getInt();
            if (version > kSchemaVersion) throw damaged(fmt::format("it was written by a newer version ({})", version));
        }
        // These settings come before the transaction because SQLite will not switch to WAL inside
        // one and ignores foreign_keys there. WAL mode persists in the file; synchronous and
        // foreign_keys belong to the connection and must be set on each open.
        db->exec("PRAGMA journal_mode=WAL");
        // Each commit reaches the disk before the call returns; WAL keeps that cheap.
        db->exec("PRAGMA synchronous=FULL");
        db->exec("PRAGMA foreign_keys=ON");
        db->setBusyTimeout(5000);
        // Tables, mark and version commit together, so an interrupted first start cannot leave
        // tables without the mark, which the next start would refuse as another program's.
        SQLite::Transaction tx(*db);
        db->exec(kSchema);
        db->exec(fmt::format("PRAGMA application_id={}", kApplicationId));
        db->exec(fmt::format("PRAGMA user_version={}", kSchemaVersion));
        tx.commit();
    } catch (const AccountStoreError&) {
        // The transaction has already been unwound and rolled back by now, so the connection can
        // be closed.
        db.reset();
        throw;
    } catch (const SQLite::Exception& e) {
        db.reset();
        throw damaged(e.what());
    }
}

// Call with dbMutex held and inside a transaction, so that the pruning, the session and any new
// account row commit as one.
Session AccountStore::Impl::NewSession(const std::string& accountId, const std::string& entityId) {
    Session s;
    // This is the only copy of the raw token: it goes back in the Session, while the table
    // receives its digest.
    s.token = RandomHex(32);
    s.accountId = accountId;
    s.entityId = entityId;
    s.expiresInSeconds = options.sessionSeconds;
    int64_t now = Now();
    // Expired rows are cleared only here. Until the next sign-in an old token answers
    // SessionExpired; after that its row is gone and it answers NotSignedIn. The <= matches the
    // test in AccountOfToken.
    SQLite::Statement prune(*db, "DELETE FROM sessions WHERE expires_ms <= ?");
    prune.bind(1, now);
    prune.exec();
    SQLite::Statement insert(*db, "INSERT INTO sessions(token_hash, account_id, expires_ms) VALUES(?, ?, ?)");
    insert.bind(1, Digest(s.token));
    insert.bind(2, accountId);
    // Stored in milliseconds: a session of 3600 s ends at now + 3600000.
    insert.bind(3, now + options.sessionSeconds * 1000);
    insert.exec();
    return s;
}

// Call with dbMutex held. The digest of the presented token is looked up, since the token itself
// is not stored.
Outcome<std::string> AccountStore::Impl::AccountOfToken(const std::string& token) {
    if (token.empty()) return Fail<std::string>(AccountCode::NotSignedIn, "not signed in");
    SQLite::Statement q(*db, "SELECT account_id, expires_ms FROM sessions WHERE token_hash = ?");
    q.bind(1, Digest(token));
    if (!q.executeStep()) return Fail<std::string>(AccountCode::NotSignedIn, "unknown session");
    if (q.getColumn(1).getInt64() <= Now()) {
        return Fail<std::string>(AccountCode::SessionExpired, "the session has expired; sign in again");
    }
    Outcome<std::string> o;
    o.value = q.getColumn(0).getString();
    return o;
}

AccountStore::AccountStore(AccountStoreOptions options) : impl_(std::make_unique<Impl>()) {
    // Must precede the random and hashing calls below. sodium_init returns 1 when already started,
    // so only a negative result is a failure.
    if (sodium_init() < 0) throw AccountStoreError("the cryptography library could not start");
    impl_->options = std::move(options);
    // Two slots exist already, so concurrentHashes = 8 releases six more. Values below 2 still
    // leave two, and the bound of 64 keeps the semaphore within its declared maximum.
    for (int i = 2; i < impl_->options.concurrentHashes && i < 64; ++i) impl_->hashSlots.release();
    impl_->Open();
    // Needs the options in place, so that the dummy costs as much as a hash made for a real
    // account.
    impl_->dummyHash = impl_->HashPassword(RandomHex(16));
}

AccountStore::~AccountStore() = default;

int64_t AccountStore::NowMs() const {
    return impl_->Now();
}

void AccountStore::Log(std::string_view line) const {
    impl_->Log(line);
}

Outcome<Session> AccountStore::Register(const std::string& username, const std::string& password) {
    if (!ValidUsername(username)) {
        return Fail<Session>(AccountCode::InvalidUsername,
                             "a user name is 1 to 32 letters, digits, underscores or blanks");
    }
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordBytes) {
        return Fail<Session>(AccountCode::InvalidPassword, "a password is 6 to 128 characters");
    }
    // Call with dbMutex held. It runs twice: first to spare a pointless hash, then again after
    // hashing, because another thread may have taken the name while the lock was free.
    auto taken = [&] {
        SQLite::Statement q(*impl_->db, "SELECT 1 FROM accounts WHERE username = ?");
        q.bind(1, username);
        return q.executeStep();
    };
    {
        std::lock_guard lock(impl_->dbMutex);
        if (taken()) return Fail<Session>(AccountCode::UsernameNotAvailable, "the user name is taken");
    }
    // Hashed with the lock released, so other calls can use the database meanwhile.
    std::string hash = impl_->HashPassword(password);

    std::lock_guard lock(impl_->dbMutex);
    if (taken()) return Fail<Session>(AccountCode::UsernameNotAvailable, "the user name is taken");
    // The account and its first session commit together; if either insert throws, the name stays
    // free.
    SQLite::Transaction tx(*impl_->db);
    std::string id = RandomHex(8);
    std::string entity = RandomHex(8);
    SQLite::Statement insert(*impl_->db,
                             "INSERT INTO accounts(id, entity_id, username, password_hash, created_ms) "
                             "VALUES(?, ?, ?, ?, ?)");
    insert.bind(1, id);
    insert.bind(2, entity);
    insert.bind(3, username);
    insert.bind(4, hash);
    insert.bind(5, impl_->Now());
    insert.exec();
    Outcome<Session> o;
    o.value = impl_->NewSession(id, entity);
    o.value.created = true;
    tx.commit();
    impl_->Log(fmt::format("registered account {}", id));
    return o;
}

Outcome<Session> AccountStore::Login(const std::string& username, const std::string& password,
                                     const std::string& client) {
    std::string nameKey = "name:" + Lower(username);
    std::string clientKey = "client:" + client;
    int64_t now = impl_->Now();
    // The longer of the two waits applies. A call refused here does no hashing and is not counted
    // as another failure.
    int64_t wait = std::max(impl_->byName.WaitMs(nameKey, now), impl_->byClient.WaitMs(clientKey, now));
    if (wait > 0) {
        return Fail<Session>(AccountCode::TooManyAttempts,
                             fmt::format("too many failed sign-ins; try again in {} s", (wait + 999) / 1000));
    }

    std::string id, entity, hash;
    {
        // The row is copied out and the lock dropped before the slow verification.
        std::lock_guard lock(impl_->dbMutex);
        SQLite::Statement q(*impl_->db,
                            "SELECT id, entity_id, password_hash FROM accounts WHERE username = ? "
                            "AND password_hash IS NOT NULL");
        q.bind(1, username);
        if (q.executeStep()) {
            id = q.getColumn(0).getString();
            entity = q.getColumn(1).getString();
            hash = q.getColumn(2).getString();
        }
    }
    bool known = !id.empty();
    // Verification has to stand left of the &&. With known first, an unknown name would skip the
    // hash and answer sooner than a known one. The known test still ensures that the dummy hash
    // signs nobody in.
    bool match = impl_->VerifyPassword(known ? hash : impl_->dummyHash, password) && known;
    if (!match) {
        // The clock is read again because hashing, or waiting for a slot, may have taken a while
        // since now was read.
        impl_->byName.Failed(nameKey, impl_->Now());
        impl_->byClient.Failed(clientKey, impl_->Now());
        impl_->Log(fmt::format("failed sign-in from {}", client));
        return Fail<Session>(AccountCode::InvalidUsernameOrPassword, "wrong user name or password");
    }
    // Only the name's count is cleared. The client's failures stand, so signing in to one account
    // does not wipe out failures against others.
    impl_->byName.Succeeded(nameKey);

    std::lock_guard lock(impl_->dbMutex);
    SQLite::Transaction tx(*impl_->db);
    Outcome<Session> o;
    o.value = impl_->NewSession(id, entity);
    tx.commit();
    impl_->Log(fmt::format("signed in account {}", id));
    return o;
}

Outcome<Session> AccountStore::LoginSocial(const std::string& socialToken) {
    if (socialToken.empty() || socialToken.size() > 4096) {
        return Fail<Session>(AccountCode::SocialTokenInvalid, "no valid social-network token");
    }
    // Runs before the lock, so a slow socialIdentity callback does not hold up the database.
    // Without a callback each distinct token is an identity of its own, and a different token
    // leads to a different account.
    std::string socialId =
        impl_->options.socialIdentity ? impl_->options.socialIdentity(socialToken) : "token:" + Digest(socialToken);
    if (socialId.empty())
        return Fail<Session>(AccountCode::SocialTokenInvalid, "the social-network token is not valid");

    // Held from lookup to commit, so two first sign-ins with the same identity cannot both insert
    // an account.
    std::lock_guard lock(impl_->dbMutex);
    SQLite::Transaction tx(*impl_->db);
    Outcome<Session> o;
    SQLite::Statement q(*impl_->db, "SELECT id, entity_id FROM accounts WHERE social_id = ?");
    q.bind(1, socialId);
    std::string id, entity;
    if (q.executeStep()) {
        id = q.getColumn(0).getString();
        entity = q.getColumn(1).getString();
    } else {
        id = RandomHex(8);
        entity = RandomHex(8);
        SQLite::Statement insert(*impl_->db,
                                 "INSERT INTO accounts(id, entity_id, social_id, created_ms) VALUES(?, ?, ?, ?)");
        insert.bind(1, id);
        insert.bind(2, entity);
        insert.bind(3, socialId);
        insert.bind(4, impl_->Now());
        insert.exec();
        o.value.created = true;
    }
    // NewSession returns a whole new Session, which would overwrite the flag set above.
    bool created = o.value.created;
    o.value = impl_->NewSession(id, entity);
    o.value.created = created;
    tx.commit();
    impl_->Log(fmt::format("{} account {} by social network", created ? "created" : "signed in", id));
    return o;
}

// Needs no session. The column ignores ASCII case, so "anna" finds "Anna" and the stored spelling
// is returned. A social account has no username and reports an empty one.
Outcome<AccountInfo> AccountStore::InfoByDisplayName(const std::string& displayName) {
    std::lock_guard lock(impl_->dbMutex);
    SQLite::Statement q(*impl_->db,
                        "SELECT id, display_name, coalesce(username, '') FROM accounts WHERE display_name = ?");
    q.bind(1, displayName);
    if (!q.executeStep()) return Fail<AccountInfo>(AccountCode::AccountNotFound, "no account has that name");
    Outcome<AccountInfo> o;
    o.value = {q.getColumn(0).getString(), q.getColumn(1).getString(), q.getColumn(2).getString()};
    return o;
}

Outcome<std::string> AccountStore::SetDisplayName(const std::string& token, const std::string& displayName) {
    if (displayName.empty() || displayName.size() > kMaxDisplayNameBytes || !ValidUtf8WithoutControls(displayName)) {
        return Fail<std::string>(AccountCode::InvalidDisplayName, "a display name is 1 to 100 bytes of plain text");
    }
    std::lock_guard lock(impl_->dbMutex);
    auto account = impl_->AccountOfToken(token);
    if (!account.ok()) return account;
    // Leaving out the caller's own row lets an account set its name again or change only its case,
    // such as "anna" to "Anna".
    SQLite::Statement other(*impl_->db, "SELECT 1 FROM accounts WHERE display_name = ? AND id != ?");
    other.bind(1, displayName);
    other.bind(2, account.value);
    if (other.executeStep()) return Fail<std::string>(AccountCode::NameNotAvailable, "the name is taken");
    SQLite::Statement update(*impl_->db, "UPDATE accounts SET display_name = ? WHERE id = ?");
    update.bind(1, displayName);
    update.bind(2, account.value);
    update.exec();
    Outcome<std::string> o;
    o.value = displayName;
    return o;
}

Outcome<KeyValues> AccountStore::GetData(const std::string& token, const std::vector<std::string>& keys,
                                         const std::string& accountId) {
    // Repeats count toward this limit, although they are read once below.
    if (keys.empty() || keys.size() > kMaxKeysPerRead) {
        return Fail<KeyValues>(AccountCode::TooManyKeys, "ask for 1 to 32 keys");
    }
    std::lock_guard lock(impl_->dbMutex);
    auto account = impl_->AccountOfToken(token);
    if (!account.ok()) return Fail<KeyValues>(account.code, account.message);
    // The data is public: a signed-in player may read another's.
    std::string owner = accountId.empty() ? account.value : accountId;
    // Tells an unknown account from one that merely lacks the keys. The caller's own account needs
    // no check, as its session refers to it.
    if (owner != account.value) {
        SQLite::Statement exists(*impl_->db, "SELECT 1 FROM accounts WHERE id = ?");
        exists.bind(1, owner);
        if (!exists.executeStep()) return Fail<KeyValues>(AccountCode::AccountNotFound, "no such account");
    }
    Outcome<KeyValues> o;
    SQLite::Statement q(*impl_->db, "SELECT value FROM user_data WHERE account_id = ? AND key = ?");
    std::unordered_set<std::string> seen;
    for (const auto& key : keys) {
        // Asking for a, a, b returns at most one entry each for a and b. A key without a value is
        // left out rather than reported.
        if (!seen.insert(key).second) continue;
        // A stepped statement must be reset before SQLite accepts new bindings.
        q.reset();
        q.bind(1, owner);
        q.bind(2, key);
        if (q.executeStep()) o.value.emplace_back(key, q.getColumn(0).getString());
    }
    return o;
}

Outcome<bool> AccountStore::SetData(const std::string& token, const KeyValues& data, const std::string& accountId) {
    if (data.empty() || data.size() > kMaxKeysPerWrite) {
        return Fail<bool>(AccountCode::TooManyKeys, "write 1 to 10 keys at once");
    }
    // The whole batch is checked before anything is written. If a key appears twice, the upsert
    // below leaves the later value.
    for (const auto& [key, value] : data) {
        if (!ValidKey(key)) return Fail<bool>(AccountCode::InvalidParams, "a key is 1 to 64 letters, digits, _ - .");
        if (value.size() > kMaxValueBytes) return Fail<bool>(AccountCode::ValueTooLarge, "a value is at most 256 KiB");
    }
    std::lock_guard lock(impl_->dbMutex);
    auto account = impl_->AccountOfToken(token);
    if (!account.ok()) return Fail<bool>(account.code, account.message);
    if (!accountId.empty() && accountId != account.value) {
        impl_->Log(fmt::format("account {} was refused a write to account {}", account.value, accountId));
        return Fail<bool>(AccountCode::NotYourAccount, "only an account's own session writes its data");
    }
    SQLite::Transaction tx(*impl_->db);
    SQLite::Statement upsert(*impl_->db,
                             "INSERT INTO user_data(account_id, key, value) VALUES(?, ?, ?) "
                             "ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value");
    for (const auto& [key, value] : data) {
        upsert.reset();
        upsert.bind(1, account.value);
        upsert.bind(2, key);
        upsert.bind(3, value);
        upsert.exec();
    }
    // Counted after the writes, so overwriting is possible even in a full account: 64 keys with 10
    // replaced stay 64, while 60 keys and 5 new ones make 65, and the entire batch is dropped.
    SQLite::Statement count(*impl_->db, "SELECT count(*) FROM user_data WHERE account_id = ?");
    count.bind(1, account.value);
    count.executeStep();
    if (static_cast<std::size_t>(count.getColumn(0).getInt()) > kMaxKeysPerAccount) {
        return Fail<bool>(AccountCode::AccountDataFull, "an account holds at most 64 keys");  // rolled back
    }
    tx.commit();
    Outcome<bool> o;
    o.value = true;
    return o;
}

}  // namespace fv::accounts
