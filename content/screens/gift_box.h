#pragma once
// The gift box panel every level carries: closed (at zero scale) until its controller opens it on
// a tenth level, with the box drawn as a skeleton, the coins it gives and its Claim button.

#include <cstdint>
#include <memory>

#include "platform/engine.h"
#include "platform/skeleton.h"

namespace content {

constexpr std::int32_t kGiftBoxCoins = 300;

std::shared_ptr<const engine::SkeletonData> GiftBoxSkeleton();

// Builds the panel's layer in the scene being built; returns the layer.
engine::GameObject& BuildGiftBox();

}  // namespace content
