#pragma once
// The object model the game is written in: components, transforms, game objects, and finding
// them. Each concept has a header of its own; this one gathers them.

#include "platform/engine/component.h"
#include "platform/engine/finding.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/transform.h"
