#include "game/results/reward_amount.h"

#include <limits>

namespace game {

std::int32_t RewardProduct(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (a <= 0 || b <= 0) return 0;
  // Both factors are positive here, so the test by division cannot itself overflow.
  if (a > kMax / b) return static_cast<std::int32_t>(kMax);
  const std::int64_t product = a * b;
  return static_cast<std::int32_t>(product > kMax ? kMax : product);
}

std::string AmountLabel(std::int32_t amount) {
  // Appended rather than "+" + text: GCC 12 at -O3 wrongly warns that such a copy overlaps.
  std::string label = "+";
  label += std::to_string(amount);
  return label;
}

std::string MultiplierLabel(std::int32_t multiplier) {
  std::string label = " x";
  label += std::to_string(multiplier);
  return label;
}

}  // namespace game
