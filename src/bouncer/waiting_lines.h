#pragma once
// The plug-ins' chat lines that came while no client was attached, kept for the next one to
// attach (or the latest ones, for the web page); only the latest `capacity` lines, so a long
// absence cannot fill the bouncer's memory.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace quizzle::bouncer {

class WaitingLines {
 public:
  explicit WaitingLines(std::size_t capacity) : capacity_(capacity) {}
  void Add(std::string line);
  // The kept lines, oldest first; the buffer is empty afterwards.
  std::vector<std::string> TakeAll();
  // The kept lines, oldest first, kept on.
  std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }

 private:
  std::size_t capacity_;
  std::deque<std::string> lines_;
};

}  // namespace quizzle::bouncer
