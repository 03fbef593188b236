#pragma once
// Answer entries shaped like a real trivia list: questions of 35 to 47 characters, most often
// 41 (one question in seven has that length), made of varied words, some with a year or an
// accented letter; answers of one to three words. The same seed gives the same list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace quizzle::bench {

class TriviaEntries {
 public:
  explicit TriviaEntries(std::uint32_t seed) : random_(seed) {}

  // UTF-8 text of one entry, "question|answer". `asked` is given the question alone.
  std::string Next(std::string* asked = nullptr) {
    const std::string question = Question();
    if (asked) *asked = question;
    std::string entry = question + "|";
    const int words = Pick(3) + 1;
    for (int i = 0; i < words; ++i) {
      if (i) entry += ' ';
      entry += Word(Answers);
    }
    return entry;
  }

  // A question that the list does not hold: the same shape, with a word no entry uses.
  std::string Unknown() {
    std::string question = Question();
    question.replace(0, 6, "Zyxwvu");
    return question;
  }

 private:
  static constexpr std::string_view Openings[] = {"Which", "What",     "Who",      "In which year",
                                                  "Where", "How many", "Name the", "What is the"};
  static constexpr std::string_view Words[] = {
      "painter", "river",   "capital",  "famous",      "novel",        "composer", "island",   "king",     "queen",
      "first",   "country", "city",     "planet",      "element",      "battle",   "film",     "director", "team",
      "won",     "wrote",   "invented", "discovered",  "largest",      "smallest", "oldest",   "national", "animal",
      "flower",  "ocean",   "mountain", "language",    "currency",     "opera",    "symphony", "poet",     "empire",
      "street",  "bridge",  "museum",   "caf\xC3\xA9", "na\xC3\xAFve", "the",      "of",       "in",       "by",
      "a",       "was",     "is",       "for",         "from"};
  static constexpr std::string_view Answers[] = {"Paris",  "Monet",   "Nile",  "Mozart",  "Tolkien", "Mars",
                                                 "Gold",   "Everest", "Rome",  "Dickens", "Euro",    "Tiger",
                                                 "Brazil", "Jupiter", "Verdi", "Lisbon",  "Oxygen",  "Pel\xC3\xA9"};

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  template <std::size_t N>
  std::string_view Word(const std::string_view (&words)[N]) {
    return words[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
  }

  std::string Question() {
    // Characters, not bytes: the accented words count one character each.
    const std::size_t length = static_cast<std::size_t>(35 + Pick(7) + Pick(7));
    std::string question(Word(Openings));
    std::size_t characters = question.size();
    while (characters < length) {
      std::string word = Pick(8) == 0 ? std::to_string(1500 + Pick(520)) : std::string(Word(Words));
      question += ' ';
      question += word;
      characters += 1 + word.size() - static_cast<std::size_t>(std::count(word.begin(), word.end(), '\xC3'));
    }
    // Cut to the length, at a character boundary, and end with the question mark.
    while (characters > length - 1) {
      const bool trail = (static_cast<unsigned char>(question.back()) & 0xC0) == 0x80;
      question.pop_back();
      if (trail) question.pop_back();
      --characters;
    }
    return question + "?";
  }

  std::mt19937 random_;
};

}  // namespace quizzle::bench
