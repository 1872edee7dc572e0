#pragma once
// The looks of what acts on the runner: spikes, the saw, electricity and the portals. Each deadly
// kind has a shape of its own (a row of points, a toothed disc, a zigzag in a frame), so they
// differ for a player who cannot tell their colours apart; a dark outline makes each stand out
// against both sky and ground.

#include "platform/engine/painter.h"

namespace content::looks {

void PaintSpikes(engine::Painter& paint, engine::Vector2 size, engine::Color color);
// `seconds` turns the blade, pulses the bolt's glow and swirls the portal.
void PaintSaw(engine::Painter& paint, engine::Vector2 size, engine::Color color, float seconds);
void PaintBolt(engine::Painter& paint, engine::Vector2 size, engine::Color color, float seconds);
// A portal: a ring round a swirling hole; `diamond` draws the rings as diamonds, which tells a
// second pair from the first by shape.
void PaintPortal(engine::Painter& paint, engine::Vector2 size, engine::Color color, float seconds,
                 bool diamond);

}  // namespace content::looks
