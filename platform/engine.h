#pragma once
// Everything the game reaches in the engine.

#include "platform/engine/camera.h"
#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/physics.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"
#include "platform/engine/render.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene.h"
#include "platform/engine/sequence.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
