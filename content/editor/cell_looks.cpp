/*
 * Turns one character of a level's grid into what the editor draws for it: a registered look, a
 * colour and an optional glyph. Fixed symbols are matched first, then the remaining letters are
 * read as portals, and what is left becomes an invisible plain cell. It keeps no state, so the
 * answer depends on the character alone.
 */
#include "content/editor/cell_looks.h"

#include <cctype>

#include "content/level_format/level_file.h"
#include "content/looks/looks.h"

namespace content::editor {

using engine::Color;

CellLook LookOf(char c) {
  using namespace symbol;
  switch (c) {
    case kGround:
      return {looks::kTurf, Color::FromBytes(108, 170, 92), ""};
    case kSpike:
      return {looks::kSpikes, Color::FromBytes(214, 220, 232), ""};
    case kSaw:
      return {looks::kSaw, Color::FromBytes(200, 70, 60), ""};
    case kElectric:
      return {looks::kBolt, Color::FromBytes(250, 214, 60), ""};
    case kPad:
      return {looks::kSpring, Color::FromBytes(236, 120, 190), ""};
    case kFadingLedge:
      return {looks::kSandstone, Color::FromBytes(222, 184, 120), ""};
    case kGate:
      return {looks::kGate, Color::FromBytes(150, 128, 214), ""};
    case kRunnerRight:
    case kRunnerLeft:
      return {"", Color::FromBytes(255, 200, 120), std::string(1, c)};
    case kCat:
      return {"", Color::FromBytes(255, 236, 200), "@"};
    default:
      break;
  }
  // The cast matters: a negative char passed to these functions is undefined behaviour. Case picks
  // orange or blue, the letter picks the shape: 'b' is blue and a diamond, 'A' orange and a ring.
  if (std::isalpha(static_cast<unsigned char>(c))) {
    const bool orange = std::isupper(static_cast<unsigned char>(c));
    const bool second = std::toupper(static_cast<unsigned char>(c)) != 'A';
    const Color color =
        orange ? (second ? Color::FromBytes(230, 100, 30) : Color::FromBytes(255, 150, 40))
               : (second ? Color::FromBytes(40, 90, 210) : Color::FromBytes(70, 150, 255));
    return {second ? looks::kPortalDiamond : looks::kPortal, color, ""};
  }
  return {"", Color{1, 1, 1, 0}, ""};
}

}  // namespace content::editor
