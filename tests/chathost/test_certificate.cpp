/*
 * Builds an EC key and an X.509 certificate with OpenSSL in the constructor and writes both out as
 * PEM on request. The issuer's name and key are used only while constructing, so it need not
 * outlive the certificates it signed. Order matters there: names and public key come before the
 * extensions that depend on them, and the signature comes last because it covers everything else.
 */
#include "test_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace quizzle::chathost::testing {

struct TestCertificate::Parts {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
};

namespace {

void AddExtension(X509* certificate, X509* issuer, int id, const std::string& value) {
  // The context lets an extension draw on the certificates: `hash` computes the key identifier
  // from the subject's public key, which must already be set.
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
  if (extension == nullptr) throw std::runtime_error("cannot make a certificate extension");
  // X509_add_ext stores a copy, at the end for -1, so this function still owns the extension and
  // frees it.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// `write` must return 1 on success, as the PEM_write functions do.
void WritePem(const std::filesystem::path& file, const std::function<int(FILE*)>& write) {
  const std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "w"), std::fclose);
  if (!out || write(out.get()) != 1) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

TestCertificate::TestCertificate(const Shape& shape, const TestCertificate* issuer)
    : parts_(std::make_unique<Parts>()) {
  parts_->key = EVP_EC_gen("P-256");
  X509* certificate = parts_->certificate = X509_new();
  if (parts_->key == nullptr || certificate == nullptr) throw std::runtime_error("cannot make a test key");
  // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate, 2);
  static long serial = 1;
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  // Offsets are seconds from now: the default -1 hour gives -3600, so the certificate is already
  // valid. Two negative offsets make an expired one.
  X509_gmtime_adj(X509_getm_notBefore(certificate), std::chrono::seconds(shape.validFrom).count());
  X509_gmtime_adj(X509_getm_notAfter(certificate), std::chrono::seconds(shape.validTo).count());
  X509_set_pubkey(certificate, parts_->key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(shape.dnsName.c_str()),
                             -1, -1, 0);
  // Without an issuer the certificate signs itself, so its subject name must be filled in before
  // it is copied as issuer name.
  X509* signer = issuer == nullptr ? certificate : issuer->parts_->certificate;
  X509_set_issuer_name(certificate, X509_get_subject_name(signer));
  AddExtension(certificate, signer, NID_basic_constraints, shape.authority ? "critical,CA:TRUE" : "CA:FALSE");
  AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
  if (!shape.authority) AddExtension(certificate, signer, NID_subject_alt_name, "DNS:" + shape.dnsName);
  EVP_PKEY* signingKey = issuer == nullptr ? parts_->key : issuer->parts_->key;
  if (X509_sign(certificate, signingKey, EVP_sha256()) == 0) throw std::runtime_error("cannot sign a test certificate");
}

TestCertificate::~TestCertificate() {
  X509_free(parts_->certificate);
  EVP_PKEY_free(parts_->key);
}

std::filesystem::path TestCertificate::Write(const std::filesystem::path& folder, const std::string& name) const {
  const auto certificate = folder / (name + ".pem");
  WritePem(certificate, [this](FILE* out) { return PEM_write_X509(out, parts_->certificate); });
  // With no cipher given, the key is written unencrypted and can be loaded without a passphrase.
  WritePem(folder / (name + ".key"),
           [this](FILE* out) { return PEM_write_PrivateKey(out, parts_->key, nullptr, nullptr, 0, nullptr, nullptr); });
  return certificate;
}

}  // namespace quizzle::chathost::testing
