// The bits of floats read as integers and back, as a save file stores them: both the cast this
// build uses and the byte copy the builds without std::bit_cast use.

#include "platform/engine/bit_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Where std::bit_cast exists the cast is a constant expression, as it is there.
#if defined(__cpp_lib_bit_cast)
static_assert(engine::BitCast<std::uint32_t>(1.0f) == 0x3F800000u);
#endif

struct BitsCase {
  double value;
  std::uint64_t bits;
};

TEST(BitCastTest, FloatsReadAsTheirIeeeBitsAndBack) {
  const BitsCase cases[] = {{1.0, 0x3FF0000000000000u},
                            {-2.0, 0xC000000000000000u},
                            {-0.0, 0x8000000000000000u},
                            {std::numeric_limits<double>::denorm_min(), 1u},
                            {std::numeric_limits<double>::infinity(), 0x7FF0000000000000u}};
  for (const BitsCase& c : cases) {
    EXPECT_EQ(engine::BitCast<std::uint64_t>(c.value), c.bits) << c.value;
    EXPECT_EQ(engine::BitCastByCopy<std::uint64_t>(c.value), c.bits) << c.value;
    EXPECT_EQ(engine::BitCast<double>(c.bits), c.value) << c.value;
    EXPECT_EQ(engine::BitCastByCopy<double>(c.bits), c.value) << c.value;
  }
  EXPECT_EQ(engine::BitCast<std::uint32_t>(-1.5f), 0xBFC00000u);
  EXPECT_EQ(engine::BitCastByCopy<std::uint32_t>(-1.5f), 0xBFC00000u);
  // A NaN keeps its payload: a save that held one gives it back unchanged.
  const std::uint32_t nan = 0x7FC12345u;
  EXPECT_EQ(engine::BitCast<std::uint32_t>(engine::BitCast<float>(nan)), nan);
  EXPECT_EQ(engine::BitCastByCopy<std::uint32_t>(engine::BitCastByCopy<float>(nan)), nan);
}

}  // namespace
