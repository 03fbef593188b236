#pragma once
// The six timing values as one table: stored key, field of TimingValues and default text, in
// the order they are loaded, typed and saved.
#include <array>
#include <cstdint>
#include <string_view>

#include "timing/timing_values.h"

namespace quizzle {

struct TimingField {
  std::u16string_view key;
  std::int16_t TimingValues::*field;
  std::u16string_view defaultText;
};

inline constexpr std::array<TimingField, 6> TimingFields{{
    {u"A1", &TimingValues::A1, u"160"},
    {u"A2", &TimingValues::A2, u"185"},
    {u"B1", &TimingValues::B1, u"4"},
    {u"B2", &TimingValues::B2, u"7"},
    {u"C1", &TimingValues::C1, u"63"},
    {u"C2", &TimingValues::C2, u"80"},
}};

}  // namespace quizzle
