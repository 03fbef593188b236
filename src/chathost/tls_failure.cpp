/*
 * Sets up certificate checking on a TLS connection and turns a failed handshake into a message.
 * RequireCertificateFor must run before the handshake, as it settles what OpenSSL checks;
 * DescribeTlsFailure runs afterwards and reads the verify result left in the SSL object.
 */
#include "chathost/tls_failure.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <asio/ip/address.hpp>
#include <asio/ssl/error.hpp>

namespace quizzle::chathost {
namespace {

std::string CertificateProblem(long result, std::string_view server) {
  switch (result) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return "it is self-signed";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return "it is signed by an unknown certificate authority";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH: return "it is not for the host name " + std::string(server);
    case X509_V_ERR_CERT_HAS_EXPIRED: return "it has expired";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "it is not valid yet";
    default: return X509_verify_cert_error_string(result);
  }
}

// What OpenSSL says when the bytes that came back were no TLS record at all.
bool NotTls(std::error_code error) {
  // Reason codes mean something only within the SSL category; the same number in another category
  // is a different error.
  if (error.category() != asio::error::get_ssl_category()) return false;
  switch (ERR_GET_REASON(static_cast<unsigned long>(error.value()))) {
    case SSL_R_WRONG_VERSION_NUMBER:
    case SSL_R_UNKNOWN_PROTOCOL:
    case SSL_R_HTTP_REQUEST:
    case SSL_R_PACKET_LENGTH_TOO_LONG:
    case SSL_R_RECORD_LENGTH_MISMATCH: return true;
    default: return false;
  }
}

}  // namespace

TlsFailure DescribeTlsFailure(const SSL* ssl, std::error_code error, std::string_view server) {
  // Asked first, because a refused certificate also ends the handshake with a general error that
  // says less.
  if (const long result = SSL_get_verify_result(ssl); result != X509_V_OK)
    return {true, "the server's certificate was refused: " + CertificateProblem(result, server)};
  if (NotTls(error)) return {false, "the server did not speak TLS (is this a plain port? --no-tls connects without)"};
  return {false, "TLS handshake failed (" + error.message() + ")"};
}

void RequireCertificateFor(SSL* ssl, const std::string& server) {
  SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
  std::error_code notAnAddress;
  asio::ip::make_address(server, notAnAddress);
  X509_VERIFY_PARAM* check = SSL_get0_param(ssl);
  // An address is matched against the certificate's IP entries, and no name is sent, since SNI
  // carries host names only.
  if (!notAnAddress) {
    X509_VERIFY_PARAM_set1_ip_asc(check, server.c_str());
    return;
  }
  // A wildcard must be a whole label: "*.example.org" can match, "irc*.example.org" cannot.
  X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  // Length 0 lets OpenSSL measure the string itself.
  X509_VERIFY_PARAM_set1_host(check, server.c_str(), 0);
  SSL_set_tlsext_host_name(ssl, server.c_str());
}

}  // namespace quizzle::chathost
