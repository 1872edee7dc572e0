#pragma once
// Reward figures are products of amounts set in scenes (a multiplier times a base, a count times a
// multiplier). Worked out in 32 bits they could wrap round and grant a negative amount, which
// would take coins away; worked out here they saturate instead.

#include <cstdint>
#include <string>

namespace game {

// a × b in 64 bits, held within [0, INT32_MAX]: a product that would be negative is 0, one past
// the largest total is the largest total.
std::int32_t RewardProduct(std::int64_t a, std::int64_t b);

// How a reward button shows what it grants: "+300".
std::string AmountLabel(std::int32_t amount);

// How the multiplier button shows its multiplier: " x2".
std::string MultiplierLabel(std::int32_t multiplier);

}  // namespace game
