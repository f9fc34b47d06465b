#pragma once
// The account service's wire format, shared by the client and the server.
//
// Every call is an HTTP POST of a JSON object to one of the paths below; every reply is a JSON
// object. A success carries "code": 0 and the call's fields; a failure carries a non-zero "code"
// from AccountCode and a "message" for the log. Calls that act for an account carry its session
// token in the member "token", so they go only over https or to loopback.
//
//   register       {username, password}            -> {token, entityId, accountId, expiresIn}
//   login          {username, password}            -> the same
//   login-social   {socialToken}                   -> the same, and "created": true for a new account
//   account-info   {displayName}                   -> {accountInfo: {accountId, displayName, username}}
//   display-name   {token, displayName}            -> {displayName}
//   data-get       {token, keys: [...], accountId?} -> {data: {key: value, ...}} (absent keys left out)
//   data-set       {token, data: {key: value}, accountId?} -> {}
//
// GET /time replies with the current UTC time as text, "2026-12-29T08:11:54Z".
#include <cstddef>

namespace fv::accounts {

/// Numeric error codes. The first group has fixed meanings that the game relies on.
enum class AccountCode : int {
    Ok = 0,
    Unknown = 1,
    ConnectionError = 2,
    InternalServerError = 500,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidUsernameOrPassword = 1003,
    UsernameNotAvailable = 1009,
    UnknownError = 1039,
    NameNotAvailable = 1058,
    ContentNotFound = 1134,
    NewsNotFound = 1423,
    ConfigurationNotFound = 3001,

    NotSignedIn = 1200,  // no token, or one the server does not know
    SessionExpired = 1201,
    NotYourAccount = 1202,   // a token acting on another account's data
    TooManyAttempts = 1203,  // sign-ins are slowed after repeated failures
    InvalidUsername = 1204,
    InvalidPassword = 1205,
    InvalidDisplayName = 1206,
    TooManyKeys = 1207,
    ValueTooLarge = 1208,
    AccountDataFull = 1209,
    RequestTooLarge = 1210,
    SocialTokenInvalid = 1211,
};

namespace path {
inline constexpr char kRegister[] = "/accounts/register";
inline constexpr char kLogin[] = "/accounts/login";
inline constexpr char kLoginSocial[] = "/accounts/login-social";
inline constexpr char kAccountInfo[] = "/accounts/account-info";
inline constexpr char kDisplayName[] = "/accounts/display-name";
inline constexpr char kDataGet[] = "/accounts/data-get";
inline constexpr char kDataSet[] = "/accounts/data-set";
inline constexpr char kTime[] = "/time";
}  // namespace path

/// One write holds at most this many keys; the game sends its profile in batches of it.
inline constexpr std::size_t kMaxKeysPerWrite = 10;
inline constexpr std::size_t kMaxKeysPerRead = 32;
inline constexpr std::size_t kMaxKeysPerAccount = 64;
inline constexpr std::size_t kMaxKeyBytes = 64;
/// A profile chunk is about 10 kB, but a single record may be larger by itself.
inline constexpr std::size_t kMaxValueBytes = 256u << 10;
inline constexpr std::size_t kMaxRequestBytes = 4u << 20;
inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordBytes = 128;
inline constexpr std::size_t kMaxUsernameLength = 32;
inline constexpr std::size_t kMaxDisplayNameBytes = 100;

}  // namespace fv::accounts
