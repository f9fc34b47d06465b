// The HTTP client verifies the peer of every https request: a self-signed server is refused until
// its certificate is trusted, as a self-hosted server's would be through the client's options.
#include "server/accounts/account_server.h"
#include "services/accounts/account_client.h"
#include "services/http/http_client.h"
#include "support/account_fixture.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace fv {
namespace {

/// Writes a self-signed certificate for 127.0.0.1 and its key.
void MakeCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // The start lies a minute in the past so that the certificate is already valid when the test
    // uses it; it stays valid for an hour.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, and the key that signs is the one inside, which makes
    // the certificate self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    // A client checking an IP address looks for it in the subject alternative name, so the common
    // name alone may not be enough. CA:TRUE lets the certificate act as its own authority when it
    // is given as the CA file.
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above; a later change would make it invalid.
    X509_sign(x, key, EVP_sha256());
    FILE* f = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(keyPath.c_str(), "wb");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(key);
}

TEST(Tls, AnUntrustedCertificateIsRefusedAndATrustedOneServes) {
    auto dir = test::FreshFolder("tls");
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    MakeCertificate(cert, key);
    accounts::AccountServerOptions options;
    options.dataDir = dir.string();
    options.certFile = cert;
    options.keyFile = key;
    options.store.cheapPasswordHashes = true;
    options.store.log = [](std::string_view) {};
    accounts::AccountServer server(options);
    server.Start();
    ASSERT_EQ(server.url().rfind("https://127.0.0.1:", 0), 0u);

    auto signIn = [&](HttpClient& http) {
        accounts::AccountClient c(http, server.url());
        std::optional<accounts::AccountStatus> got;
        c.LoginWithSocialToken("device-token", [&](const auto& s, const auto&) { got = s; });
        EXPECT_TRUE(test::Pump(http, [&] { return got.has_value(); }));
        return got.value_or(accounts::AccountStatus{-1, ""});
    };
    {
        // With default options nothing vouches for the certificate. The sign-in ends as a
        // connection error whose message mentions the certificate, not as an answer from the
        // account server.
        HttpClient untrusting;
        auto refused = signIn(untrusting);
        EXPECT_EQ(refused.code, static_cast<int>(accounts::AccountCode::ConnectionError));
        EXPECT_NE(refused.message.find("certificate"), std::string::npos) << refused.message;
    }
    {
        // The server's own certificate is the trusted CA file here. Server and call are the same
        // as before, so trust is the only difference.
        HttpClient trusting({.caFile = cert});
        auto ok = signIn(trusting);
        EXPECT_TRUE(ok.ok()) << ok.ToJson();
    }
    // The server has its data folder inside dir, so it is stopped before the folder is removed.
    server.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fv
