#pragma once
// Why a TLS handshake with the server failed, in words the user can act on.
#include <openssl/ssl.h>

#include <string>
#include <string_view>
#include <system_error>

namespace quizzle::chathost {

struct TlsFailure {
  bool certificate;  // a certificate check failed: trying again cannot help
  std::string text;
};

// `ssl` is the connection whose handshake ended with `error`.
TlsFailure DescribeTlsFailure(const SSL* ssl, std::error_code error, std::string_view server);

// Makes the handshake check the certificate against the trusted roots and `server` (a host name
// or an IP address), and sends the name for virtual hosting.
void RequireCertificateFor(SSL* ssl, const std::string& server);

}  // namespace quizzle::chathost
