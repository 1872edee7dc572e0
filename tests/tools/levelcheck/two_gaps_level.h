#pragma once
// A small level for the checker's tests: two one-cell gaps in the floor, at columns 3 and 6 of
// row 1, and a box and two steel blocks to fill them. One steel block is never enough.

namespace levelcheck {

inline constexpr const char* kTwoGaps =
    "coins: 1\nstock: box 1, steel 2\ngrid:\n"
    "#............#\n#............#\n"
    "#.>........@.#\n"
    "###.##.#######\n"
    "###.##.#######\n";

}  // namespace levelcheck
