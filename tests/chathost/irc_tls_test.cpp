// TLS to the server: the certificate is verified against the trusted roots and the server's
// name, a refused certificate ends the attempts and says which check failed, and a handshake
// that never ends or meets a plain port is reported as such.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <asio/read.hpp>
#include <asio/ssl.hpp>
#include <mutex>
#include <thread>

#include "irc_client_harness.h"
#include "support/irc/line_socket.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "test_certificate.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using testing::IrcClientHarness;
using testing::TestCertificate;

// A TLS server for one connection; it keeps the first line the client sends after the handshake.
class TlsServer {
 public:
  explicit TlsServer(const std::filesystem::path& certificate)
      : context_(asio::ssl::context::tls_server), acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    context_.use_certificate_chain_file(certificate.string());
    context_.use_private_key_file(std::filesystem::path(certificate).replace_extension(".key").string(),
                                  asio::ssl::context::pem);
    thread_ = std::thread([this] {
      asio::ssl::stream<asio::ip::tcp::socket> stream(io_, context_);
      std::error_code error;
      acceptor_.accept(stream.next_layer(), error);
      if (error) return;
      stream.handshake(asio::ssl::stream_base::server, error);
      if (error) return;
      std::string line;
      char c = 0;
      while (asio::read(stream, asio::buffer(&c, 1), error) == 1 && c != '\n') line += c;
      std::lock_guard lock(mutex_);
      firstLine_ = line;
    });
  }
  ~TlsServer() {
    // Wakes an accept that no client came to.
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
  }
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }
  std::string FirstLine() {
    std::lock_guard lock(mutex_);
    return firstLine_;
  }

 private:
  asio::io_context io_;
  asio::ssl::context context_;
  asio::ip::tcp::acceptor acceptor_;
  std::thread thread_;
  std::mutex mutex_;
  std::string firstLine_;
};

class IrcTlsTest : public ::testing::Test {
 protected:
  IrcSettings Settings(const std::string& server, std::uint16_t port) const {
    IrcSettings settings;
    settings.server = server;
    settings.port = port;
    settings.tls = true;
    settings.nick = "Quizzle";
    return settings;
  }
  std::filesystem::path Write(const TestCertificate& certificate, const std::string& name) const {
    return certificate.Write(folder_.path(), name);
  }

  quizzle::testing::TempFolder folder_;
  const TestCertificate authority_{{.dnsName = "Test CA", .authority = true}, nullptr};
};

TEST_F(IrcTlsTest, RegistersOverACertificateATrustedAuthoritySignedForTheServersName) {
  // The default roots honour SSL_CERT_FILE; the client reads them when it is made.
  const quizzle::testing::ScopedEnvironment trust("SSL_CERT_FILE", Write(authority_, "ca").c_str());
  TlsServer server(Write(TestCertificate({.dnsName = "localhost"}, &authority_), "server"));
  IrcClientHarness client(Settings("localhost", server.Port()));
  quizzle::testing::WaitUntil([&] { return !server.FirstLine().empty(); }, 5s, 10ms);
  EXPECT_EQ(server.FirstLine(), "NICK Quizzle\r");
}

TEST_F(IrcTlsTest, RefusesABadCertificateForGoodSayingWhichCheckFailed) {
  const TestCertificate otherAuthority({.dnsName = "Other CA", .authority = true}, nullptr);
  const TestCertificate selfSigned({.dnsName = "localhost"}, nullptr);
  const TestCertificate unknownAuthority({.dnsName = "localhost"}, &otherAuthority);
  const TestCertificate otherName({.dnsName = "irc.example.net"}, &authority_);
  const TestCertificate expired({.dnsName = "localhost", .validFrom = -48h, .validTo = -24h}, &authority_);
  const struct {
    const TestCertificate& certificate;
    std::string reason;
  } cases[] = {
      {selfSigned, "the server's certificate was refused: it is self-signed"},
      {unknownAuthority, "the server's certificate was refused: it is signed by an unknown certificate authority"},
      {otherName, "the server's certificate was refused: it is not for the host name localhost"},
      {expired, "the server's certificate was refused: it has expired"},
  };
  const quizzle::testing::ScopedEnvironment trust("SSL_CERT_FILE", Write(authority_, "ca").c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TlsServer server(Write(c.certificate, "server"));
    IrcClientHarness client(Settings("localhost", server.Port()));
    ASSERT_TRUE(client.Listener().TakeNotice("Connecting"));
    EXPECT_EQ(client.Listener().GaveUp(), "Cannot connect to localhost: " + c.reason + ".");
    client.Advance(10min);
    EXPECT_FALSE(client.Listener().HasNotice("Connecting")) << "tried again after a certificate was refused";
    EXPECT_EQ(server.FirstLine(), "") << "registered over a refused certificate";
  }
}

TEST_F(IrcTlsTest, LimitsTheHandshakeAndSaysWhenThePortIsPlain) {
  quizzle::testing::LineServer plain;
  IrcClientHarness client(Settings("127.0.0.1", plain.Port()));
  ASSERT_TRUE(plain.Accept());
  // A server that says nothing: the handshake waits for it half a minute, then the usual pause.
  client.Advance(30s - 1ms);
  EXPECT_FALSE(client.Listener().HasNotice("no TLS handshake"));
  client.Advance(1ms);
  EXPECT_TRUE(client.Listener().TakeNotice(
      "no TLS handshake within 30 s (is this a plain port? --no-tls connects without); trying again in 1 s"));
  // A server that speaks plain IRC at once.
  client.Advance(1s);
  ASSERT_TRUE(plain.Accept());
  plain.Write(":irc.test.local NOTICE * :*** Looking up your hostname\r\n");
  EXPECT_TRUE(client.Listener().TakeNotice(
      "the server did not speak TLS (is this a plain port? --no-tls connects without); trying again in 2 s"));
}

}  // namespace
}  // namespace quizzle::chathost
