#pragma once
// The nicks to offer a server that refuses ours: the wanted nick, then with "_", "_2", "_3" ...
// appended, each cut to the server's nick length, never the same one twice and never more than
// a few.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quizzle::chathost {

// Every server takes nicks of this length.
inline constexpr std::size_t ShortestNickLimit = 9;

class NickChooser {
 public:
  static constexpr std::size_t MostTries = 10;

  explicit NickChooser(std::string wanted) : wanted_(std::move(wanted)) { Restart(); }

  // A new connection: the wanted nick again (cut to the known length), nothing tried yet.
  void Restart();
  const std::string& Current() const { return tried_.back(); }
  const std::vector<std::string>& Tried() const { return tried_; }
  std::optional<std::size_t> Limit() const { return limit_; }
  // The longest nick the server takes (its NICKLEN); kept for later connections.
  void SetLimit(std::size_t limit) { limit_ = limit; }
  // Moves to the next nick not tried yet; false when the tries are used up.
  bool Next();

 private:
  std::optional<std::string> Candidate(std::size_t index) const;
  std::string wanted_;
  std::optional<std::size_t> limit_;
  std::vector<std::string> tried_;
};

}  // namespace quizzle::chathost
