// TLS to the server: the certificate is verified against the trusted roots and the server's
// name, and a connection that fails verification never carries our registration.
#include <gtest/gtest.h>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/ssl.hpp>
#include <sys/socket.h>

#include <mutex>
#include <thread>

#include "child_process.h"
#include "host/irc_client.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;

class NoticeRecorder final : public IrcListener {
 public:
  void OnChatEvent(const IrcChatEvent&) override {}
  void OnConnectionNotice(std::string_view text) override {
    std::lock_guard lock(mutex_);
    notices_ += std::string(text) + "\n";
  }
  std::string Notices() {
    std::lock_guard lock(mutex_);
    return notices_;
  }

 private:
  std::mutex mutex_;
  std::string notices_;
};

// A TLS server for one connection with a certificate for "localhost"; it keeps the first line
// the client sends after the handshake.
class TlsServer {
 public:
  explicit TlsServer(const std::filesystem::path& folder)
      : context_(asio::ssl::context::tls_server), acceptor_(io_, {asio::ip::address_v4::loopback(), 0}) {
    context_.use_certificate_chain_file((folder / "cert.pem").string());
    context_.use_private_key_file((folder / "key.pem").string(), asio::ssl::context::pem);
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
  void SetUp() override {
    const auto made = testing::RunToEnd(
        {"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=DNS:localhost", "-keyout", (folder_.path() / "key.pem").string(), "-out",
         (folder_.path() / "cert.pem").string()},
        {}, "");
    if (made.exitCode != 0) GTEST_SKIP() << "cannot make a test certificate with openssl:\n" << made.output;
  }
  // Connects to `server` by `name` with TLS; returns the notices once the server has the first
  // line or the time is up.
  std::string ConnectAs(const std::string& name, TlsServer& server) {
    asio::io_context io;
    IrcClient client(io, IrcSettings{name, server.Port(), true, "Quizzle", "#trivia", ""}, notices_);
    client.Start();
    for (auto deadline = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < deadline;) {
      io.run_for(50ms);
      if (!server.FirstLine().empty() || notices_.Notices().find("TLS handshake failed") != std::string::npos) break;
    }
    client.Stop("bye");
    io.run_for(200ms);
    return notices_.Notices();
  }

  quizzle::testing::TempFolder folder_;
  NoticeRecorder notices_;
};

TEST_F(IrcTlsTest, RefusesACertificateNoTrustedRootSigned) {
  TlsServer server(folder_.path());
  const std::string notices = ConnectAs("localhost", server);
  EXPECT_NE(notices.find("TLS handshake failed"), std::string::npos) << notices;
  EXPECT_EQ(server.FirstLine(), "");
}

TEST_F(IrcTlsTest, RegistersOverATrustedCertificateForTheServersName) {
  // The default roots honour SSL_CERT_FILE; the client reads them when it is made.
  const quizzle::testing::ScopedEnvironment trustTheTestCertificate("SSL_CERT_FILE",
                                                                    (folder_.path() / "cert.pem").c_str());
  TlsServer server(folder_.path());
  const std::string notices = ConnectAs("localhost", server);
  EXPECT_EQ(server.FirstLine(), "NICK Quizzle\r") << notices;

  TlsServer wrongName(folder_.path());
  ConnectAs("127.0.0.1", wrongName);
  EXPECT_EQ(wrongName.FirstLine(), "") << "a certificate for localhost was taken for 127.0.0.1";
}

}  // namespace
}  // namespace quizzle::chathost
