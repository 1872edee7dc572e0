/*
 * Gives the skeleton tests one shared skeleton, held as JSON text, and a helper that parses it
 * without touching the disk. Expected numbers in those tests are worked out from this text, so
 * changing a value here means recalculating them.
 */
#pragma once
// A small skeleton whose poses are easy to work out by hand. "arm" is listed before its parent
// "root" on purpose: the loader must order bones itself.

#include <gtest/gtest.h>

#include <memory>

#include "platform/skeleton.h"

namespace engine::testing {

// Some gaps are deliberate test cases. The "hat" slot names a shape that only the "blue" skin
// supplies, and that polygon is listed clockwise. In "wave", the first translate key comes at 0.5,
// so earlier times have no key of their own, and the second leaves out y, which then adds 0.
inline constexpr const char* kTestSkeleton = R"({
  "bones": [
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
    {"name": "root", "x": 10, "y": 20},
    {"name": "hand", "parent": "arm", "x": 2, "scale": [1, 2]}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "box",
     "attachments": {"box": {"type": "rectangle", "width": 2, "height": 1, "color": "#ff0000"}}},
    {"name": "front", "bone": "hand", "attachment": "dot", "color": "#ffffff80",
     "attachments": {"dot": {"type": "circle", "radius": 0.5, "color": "#00ff00"},
                     "bar": {"type": "roundedRectangle", "width": 4, "height": 2, "radius": 0.5}}},
    {"name": "hat", "bone": "root", "attachment": "hat"}
  ],
  "skins": {
    "Basic": {},
    "blue": {"front": {"color": "#0000ff"},
             "hat": {"attachments": {"hat": {"type": "polygon", "y": 1,
                                             "vertices": [[0, 0], [0, 1], [1, 0]]}}}},
    "bar": {"front": {"attachments": {"dot": {"type": "ellipse", "width": 3, "height": 1}}}}
  },
  "animations": {
    "wave": {"duration": 1,
             "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]},
                       "root": {"translate": [{"time": 0.5, "x": 4, "y": 0, "curve": "stepped"},
                                              {"time": 1, "x": 8}]},
                       "hand": {"scale": [{"time": 0, "x": 1}, {"time": 1, "x": 3, "y": 0.5}]}},
             "slots": {"front": {"color": [{"time": 0, "color": "#000000"},
                                           {"time": 1, "color": "#ffffff"}],
                                 "attachment": [{"time": 0.25, "name": null},
                                                {"time": 0.5, "name": "bar"}]}}},
    "oneSecond": {"duration": 1},
    "half": {"duration": 0.5},
    "lift": {"duration": 1, "bones": {"root": {"translate": [{"time": 0, "y": 5}]}}}
  }
})";

// Each call parses the text again, so two calls return separate data, and an animation from one is
// refused by a skeleton built on the other.
inline std::shared_ptr<const SkeletonData> LoadTestSkeleton() {
  SkeletonDataResult result = SkeletonData::Parse(kTestSkeleton, "test.json");
  EXPECT_TRUE(result) << result.error;
  return result.data;
}

}  // namespace engine::testing
