#pragma once
// Keys and certificates made in the test, for TLS servers that fail one check each.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace quizzle::chathost::testing {

class TestCertificate {
 public:
  struct Shape {
    std::string dnsName;               // the subject alternative name (and common name)
    bool authority = false;            // may sign others
    std::chrono::hours validFrom{-1};  // from now
    std::chrono::hours validTo{24};
  };
  // Signed by `issuer`, or by itself without one.
  TestCertificate(const Shape& shape, const TestCertificate* issuer);
  ~TestCertificate();
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  // Writes NAME.pem (the certificate) and NAME.key (its key) into `folder`; returns the first.
  std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace quizzle::chathost::testing
