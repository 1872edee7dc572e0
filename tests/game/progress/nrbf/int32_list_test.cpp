/*
 * Checks that an Int32List grows, counts its changes and exposes its unused places as the
 * platform's List<int> does, since those details end up in the saved bytes. Lists are built either
 * by Add from empty or by FromParts from saved parts, which can fail and so returns a Result.
 */
#include "game/progress/nrbf/int32_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace nrbf {
namespace {

TEST(Int32ListTest, NewListHasNoBackingStore) {
  Int32List list;
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.Version(), 0);
  EXPECT_TRUE(list.Backing().empty());
}

// Capacity follows List<int>: 0, then 4 on the first append, doubling each time the list is full.
TEST(Int32ListTest, GrowsLikeThePlatformList) {
  struct Step {
    int appends;
    int capacity;
  };
  // The steps sit on both sides of each growth: 4 appends still fit in 4, the fifth doubles it to
  // 8, the ninth to 16.
  const Step steps[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
  for (const Step& step : steps) {
    Int32List list;
    for (int i = 0; i < step.appends; ++i) list.Add(i + 1);
    EXPECT_EQ(list.Capacity(), step.capacity) << step.appends << " appends";
    EXPECT_EQ(list.Size(), step.appends);
    EXPECT_EQ(list.Version(), step.appends);
  }
}

TEST(Int32ListTest, UnusedPlacesHoldZero) {
  Int32List list;
  for (int value : {7, 3, 7, 9, 11}) list.Add(value);
  EXPECT_EQ(std::vector<int>(list.Backing().begin(), list.Backing().end()),
            (std::vector<int>{7, 3, 7, 9, 11, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(list.Items().begin(), list.Items().end()),
            (std::vector<int>{7, 3, 7, 9, 11}));
}

// A loaded list goes on from its saved capacity and version, not from a fresh list's.
TEST(Int32ListTest, LoadedListKeepsCountingFromItsParts) {
  // Three appends fill the five places; the fourth doubles them to 10. The version goes from 41 to
  // 45.
  Result<Int32List> loaded = Int32List::FromParts({5, 6, 0, 0, 0}, 2, 41);
  ASSERT_TRUE(loaded.Ok());
  Int32List list = *loaded;
  for (int value : {1, 2, 3, 4}) list.Add(value);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Size(), 6);
  EXPECT_EQ(list.Version(), 45);
}

TEST(Int32ListTest, VersionWrapsAroundLikeThePlatformCounter) {
  Int32List list = *Int32List::FromParts({}, 0, 2147483647);
  list.Add(1);
  // Written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(list.Version(), -2147483647 - 1);
}

TEST(Int32ListTest, RefusesASizeOutsideTheBackingStore) {
  EXPECT_FALSE(Int32List::FromParts({1, 2}, 3, 0).Ok());
  EXPECT_FALSE(Int32List::FromParts({1, 2}, -1, 0).Ok());
  EXPECT_TRUE(Int32List::FromParts({1, 2}, 2, 0).Ok());
}

}  // namespace
}  // namespace nrbf
