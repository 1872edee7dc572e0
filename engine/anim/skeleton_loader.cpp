// Skeleton files are JSON. Every field is checked: an unknown field, a missing one, a name that
// refers to nothing or a value out of range stops the load with a message naming the file and the
// place. Lengths are in the skeleton's units (our characters use world units, origin between the
// feet, facing +X), angles are degrees counterclockwise, colours "#rrggbb" or "#rrggbbaa".
//
// {
//   "bones": [                                 parents may be listed before or after children
//     {"name": "root"},
//     {"name": "torso", "parent": "root", "x": 0, "y": 0.5, "rotation": 0, "scale": 1}
//   ],                                         all but "name" optional; "scale" is n or [x, y]
//   "slots": [                                 drawn in this order, back to front
//     {"name": "torso", "bone": "torso", "attachment": "torso", "color": "#ffffff",
//      "attachments": {
//        "torso": {"type": "roundedRectangle", "x": 0, "y": 0.35, "rotation": 0,
//                  "width": 0.5, "height": 0.7, "radius": 0.15, "color": "#f08a24"}}}
//   ],
//   "skins": {                                 per slot: a colour and/or attachments by name
//     "Basic": {},
//     "1": {"torso": {"color": "#3a7bd5"},
//           "hat": {"attachments": {"hat": {"type": "circle", "radius": 0.2}}}}
//   },
//   "animations": {
//     "run": {"duration": 0.6,
//             "bones": {"legFront": {"rotate": [{"time": 0, "angle": 30},
//                                               {"time": 0.3, "angle": -30, "curve": "stepped"}],
//                                    "translate": [{"time": 0, "x": 0, "y": 0.05}],
//                                    "scale": [{"time": 0, "x": 1, "y": 1}]}},
//             "slots": {"eye": {"attachment": [{"time": 0.5, "name": null}],
//                               "color": [{"time": 0, "color": "#ffffffff"}]}}}
//   }
// }
//
// Attachment types, with their fields besides x, y, rotation and color (all four optional):
//   rectangle         width, height, and optionally image (a path drawn over the rectangle)
//   roundedRectangle  width, height, radius (at most half the shorter side)
//   ellipse           width, height
//   circle            radius
//   polygon           vertices: three or more [x, y] points making a convex shape, either winding
// A slot's "attachment" is what it shows in the setup pose (null or absent: nothing). The name may
// be defined by skins only, so a slot can stay empty until a skin fills it (hats, bows).
// A skin's colour replaces the colour of whatever its slot shows; the slot's colour and colour
// keys tint on top of that.
// Keys: "time" within [0, duration] and strictly increasing; "curve" is "linear" (the default) or
// "stepped" and says how the value goes on to the next key. Translate keys add x and y (default 0)
// to the setup position, rotate keys add "angle", scale keys multiply by x and y (default 1);
// translate and scale keys need at least one of x and y. Colour keys set "color"; attachment keys
// set "name" (null hides the slot) and are always stepped.

#include "engine/anim/skeleton_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

// Ordered, so that animations and skins list in file order.
using Json = nlohmann::ordered_json;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Format(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw LoadError(where.empty() ? problem : where + ": " + problem);
}

const Json* Field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void CheckFields(const Json& object, std::initializer_list<std::string_view> allowed,
                 const std::string& where) {
  if (!object.is_object()) Fail(where, "must be an object");
  for (const auto& item : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
      Fail(where, "unknown field " + Quote(item.key()));
    }
  }
}

float ToFloat(const Json& value, const char* key, const std::string& where) {
  if (!value.is_number()) Fail(where, Quote(key) + " must be a number");
  float number = static_cast<float>(value.get<double>());
  if (!std::isfinite(number)) Fail(where, Quote(key) + " is out of range");
  return number;
}

float Number(const Json& object, const char* key, const std::string& where) {
  const Json* value = Field(object, key);
  if (!value) Fail(where, Quote(key) + " is missing");
  return ToFloat(*value, key, where);
}

float NumberOr(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* value = Field(object, key);
  return value ? ToFloat(*value, key, where) : fallback;
}

float Positive(const Json& object, const char* key, const std::string& where) {
  float number = Number(object, key, where);
  if (number <= 0) Fail(where, Quote(key) + " must be above 0");
  return number;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json* value = Field(object, key);
  if (!value) Fail(where, Quote(key) + " is missing");
  if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
    Fail(where, Quote(key) + " must be a non-empty string");
  }
  return value->get<std::string>();
}

Color ParseColor(const Json& value, const char* key, const std::string& where) {
  std::string_view text;
  if (value.is_string()) text = value.get_ref<const std::string&>();
  bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  unsigned bytes[4] = {0, 0, 0, 255};  // unsigned, so from_chars refuses a minus sign
  for (size_t i = 0; shaped && 1 + 2 * i < text.size(); ++i) {
    const char* first = text.data() + 1 + 2 * i;
    auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    shaped = error == std::errc() && end == first + 2;
  }
  if (!shaped) Fail(where, Quote(key) + " must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return Color::FromBytes(static_cast<int>(bytes[0]), static_cast<int>(bytes[1]),
                          static_cast<int>(bytes[2]), static_cast<int>(bytes[3]));
}

Color ColorOr(const Json& object, const char* key, Color fallback, const std::string& where) {
  const Json* value = Field(object, key);
  return value ? ParseColor(*value, key, where) : fallback;
}

Vector2 Point(const Json& value, const char* key, const std::string& where) {
  if (!value.is_array() || value.size() != 2) Fail(where, Quote(key) + " must be [x, y]");
  return {ToFloat(value[0], key, where), ToFloat(value[1], key, where)};
}

const Json& ObjectField(const Json& object, const char* key, const std::string& where) {
  const Json* value = Field(object, key);
  if (!value) Fail(where, Quote(key) + " is missing");
  if (!value->is_object()) Fail(where, Quote(key) + " must be an object");
  return *value;
}

template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// ---- Bones ----

BoneData ParseBone(const Json& bone, size_t index, std::string& parentName) {
  std::string where = "bones[" + std::to_string(index) + "]";
  if (!bone.is_object()) Fail(where, "must be an object");
  BoneData data;
  data.name = Text(bone, "name", where);
  where = "bone " + Quote(data.name);
  CheckFields(bone, {"name", "parent", "x", "y", "rotation", "scale"}, where);
  if (Field(bone, "parent")) parentName = Text(bone, "parent", where);
  data.position = {NumberOr(bone, "x", 0, where), NumberOr(bone, "y", 0, where)};
  data.rotation = NumberOr(bone, "rotation", 0, where);
  if (const Json* scale = Field(bone, "scale")) {
    data.scale = scale->is_array()
                     ? Point(*scale, "scale", where)
                     : Vector2{ToFloat(*scale, "scale", where), ToFloat(*scale, "scale", where)};
  }
  return data;
}

// Lists bones so that every parent comes before its children, keeping file order otherwise.
std::vector<int> ParentsFirst(const std::vector<BoneData>& bones,
                              const std::vector<int>& parentOf) {
  enum State { kNew, kVisiting, kPlaced };
  std::vector<State> state(bones.size(), kNew);
  std::vector<int> order;
  for (size_t start = 0; start < bones.size(); ++start) {
    std::vector<int> chain;
    for (int b = static_cast<int>(start); b >= 0 && state[b] != kPlaced; b = parentOf[b]) {
      if (state[b] == kVisiting) {
        std::string loop;
        auto from = std::find(chain.begin(), chain.end(), b);
        for (auto it = from; it != chain.end(); ++it) loop += bones[*it].name + " -> ";
        Fail("bone " + Quote(bones[b].name), "parent chain loops: " + loop + bones[b].name);
      }
      state[b] = kVisiting;
      chain.push_back(b);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      state[*it] = kPlaced;
      order.push_back(*it);
    }
  }
  return order;
}

std::vector<BoneData> ParseBones(const Json& root) {
  const Json* list = Field(root, "bones");
  if (!list) Fail("", "\"bones\" is missing");
  if (!list->is_array() || list->empty()) Fail("", "\"bones\" must be a non-empty array");
  std::vector<BoneData> bones;
  std::vector<std::string> parentNames(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    BoneData bone = ParseBone((*list)[i], i, parentNames[i]);
    if (IndexByName(bones, bone.name) >= 0) Fail("bone " + Quote(bone.name), "defined twice");
    bones.push_back(std::move(bone));
  }
  std::vector<int> parentOf(bones.size(), -1);
  for (size_t i = 0; i < bones.size(); ++i) {
    if (parentNames[i].empty()) continue;
    parentOf[i] = IndexByName(bones, parentNames[i]);
    if (parentOf[i] < 0) {
      Fail("bone " + Quote(bones[i].name), "unknown parent " + Quote(parentNames[i]));
    }
  }
  std::vector<int> order = ParentsFirst(bones, parentOf);
  std::vector<int> newIndex(bones.size());
  for (size_t i = 0; i < order.size(); ++i) newIndex[order[i]] = static_cast<int>(i);
  std::vector<BoneData> sorted;
  for (int old : order) {
    sorted.push_back(bones[old]);
    sorted.back().parent = parentOf[old] < 0 ? -1 : newIndex[parentOf[old]];
  }
  return sorted;
}

// ---- Attachments ----

void CheckConvex(std::vector<Vector2>& vertices, const std::string& where) {
  size_t n = vertices.size();
  double twiceArea = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = vertices[i], q = vertices[(i + 1) % n];
    twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  if (std::fabs(twiceArea) < 1e-9) Fail(where, "polygon has no area");
  if (twiceArea < 0) std::reverse(vertices.begin(), vertices.end());
  // Every turn to the left, and one full turn in all: a star turns left too, but twice round.
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 e1 = vertices[(i + 1) % n] - vertices[i];
    Vector2 e2 = vertices[(i + 2) % n] - vertices[(i + 1) % n];
    double cross = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
    double dot = static_cast<double>(e1.x) * e2.x + static_cast<double>(e1.y) * e2.y;
    if (cross < -1e-9) Fail(where, "polygon must be convex");
    turning += std::atan2(cross, dot);
  }
  if (turning > 2 * kPi + 1e-3) Fail(where, "polygon must be convex");
}

std::vector<Vector2> ParseVertices(const Json& attachment, const std::string& where) {
  const Json* list = Field(attachment, "vertices");
  if (!list) Fail(where, "\"vertices\" is missing");
  if (!list->is_array() || list->size() < 3) Fail(where, "\"vertices\" needs at least 3 points");
  std::vector<Vector2> vertices;
  for (const Json& point : *list) vertices.push_back(Point(point, "vertices", where));
  CheckConvex(vertices, where);
  return vertices;
}

void ParseShape(const Json& a, const std::string& type, AttachmentData& out,
                const std::string& where) {
  if (type == "rectangle") {
    CheckFields(a, {"type", "x", "y", "rotation", "color", "width", "height", "image"}, where);
    out.shape = ShapeKind::Rectangle;
    if (Field(a, "image")) out.image = Text(a, "image", where);
  } else if (type == "roundedRectangle") {
    CheckFields(a, {"type", "x", "y", "rotation", "color", "width", "height", "radius"}, where);
    out.shape = ShapeKind::RoundedRectangle;
  } else if (type == "ellipse") {
    CheckFields(a, {"type", "x", "y", "rotation", "color", "width", "height"}, where);
    out.shape = ShapeKind::Ellipse;
  } else if (type == "circle") {
    CheckFields(a, {"type", "x", "y", "rotation", "color", "radius"}, where);
    out.shape = ShapeKind::Ellipse;
    out.width = out.height = 2 * Positive(a, "radius", where);
    return;
  } else if (type == "polygon") {
    CheckFields(a, {"type", "x", "y", "rotation", "color", "vertices"}, where);
    out.shape = ShapeKind::Polygon;
    out.vertices = ParseVertices(a, where);
    return;
  } else {
    Fail(where, "unknown type " + Quote(type) +
                    " (rectangle, roundedRectangle, ellipse, circle or polygon)");
  }
  out.width = Positive(a, "width", where);
  out.height = Positive(a, "height", where);
  if (out.shape == ShapeKind::RoundedRectangle) {
    out.cornerRadius = Number(a, "radius", where);
    if (out.cornerRadius < 0 || out.cornerRadius > std::min(out.width, out.height) / 2) {
      Fail(where, "\"radius\" must be within 0 and half the shorter side");
    }
  }
}

AttachmentData ParseAttachment(const Json& a, const std::string& name, const std::string& where) {
  if (!a.is_object()) Fail(where, "must be an object");
  AttachmentData out;
  out.name = name;
  ParseShape(a, Text(a, "type", where), out, where);
  Vector2 offset{NumberOr(a, "x", 0, where), NumberOr(a, "y", 0, where)};
  out.local = Affine2D::FromTRS(offset, NumberOr(a, "rotation", 0, where), {1, 1});
  out.color = ColorOr(a, "color", Color::white(), where);
  return out;
}

// ---- Slots and skins ----

struct Parts {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<AttachmentData> attachments;
  std::vector<SkinData> skins;
  std::vector<AnimationData> animations;
};

// Returns the slot's index for the attachment name, adding the name if it is new.
int NameIndex(SlotData& slot, const std::string& name) {
  int index = IndexOf(slot.attachmentNames, name);
  if (index >= 0) return index;
  slot.attachmentNames.push_back(name);
  slot.defaultAttachments.push_back(-1);
  return static_cast<int>(slot.attachmentNames.size()) - 1;
}

void ParseSlots(const Json& root, Parts& parts, std::vector<std::string>& setupNames) {
  const Json* list = Field(root, "slots");
  if (!list) Fail("", "\"slots\" is missing");
  if (!list->is_array()) Fail("", "\"slots\" must be an array");
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& s = (*list)[i];
    std::string where = "slots[" + std::to_string(i) + "]";
    if (!s.is_object()) Fail(where, "must be an object");
    SlotData slot;
    slot.name = Text(s, "name", where);
    where = "slot " + Quote(slot.name);
    if (IndexByName(parts.slots, slot.name) >= 0) Fail(where, "defined twice");
    CheckFields(s, {"name", "bone", "color", "attachment", "attachments"}, where);
    std::string bone = Text(s, "bone", where);
    slot.bone = IndexByName(parts.bones, bone);
    if (slot.bone < 0) Fail(where, "unknown bone " + Quote(bone));
    slot.color = ColorOr(s, "color", Color::white(), where);
    const Json* setup = Field(s, "attachment");
    setupNames.push_back(setup && !setup->is_null() ? Text(s, "attachment", where) : "");
    if (const Json* attachments = Field(s, "attachments")) {
      if (!attachments->is_object()) Fail(where, "\"attachments\" must be an object");
      for (const auto& item : attachments->items()) {
        std::string at = where + ", attachment " + Quote(item.key());
        parts.attachments.push_back(ParseAttachment(item.value(), item.key(), at));
        slot.attachmentNames.push_back(item.key());
        slot.defaultAttachments.push_back(static_cast<int>(parts.attachments.size()) - 1);
      }
    }
    parts.slots.push_back(std::move(slot));
  }
}

void ParseSkinSlot(const Json& entry, int slotIndex, SkinSlot& out, Parts& parts,
                   const std::string& where) {
  CheckFields(entry, {"color", "attachments"}, where);
  if (Field(entry, "color")) out.color = ParseColor(*Field(entry, "color"), "color", where);
  const Json* attachments = Field(entry, "attachments");
  if (!attachments) return;
  if (!attachments->is_object()) Fail(where, "\"attachments\" must be an object");
  for (const auto& item : attachments->items()) {
    std::string at = where + ", attachment " + Quote(item.key());
    parts.attachments.push_back(ParseAttachment(item.value(), item.key(), at));
    size_t nameIndex = NameIndex(parts.slots[slotIndex], item.key());
    if (out.attachments.size() <= nameIndex) out.attachments.resize(nameIndex + 1, -1);
    out.attachments[nameIndex] = static_cast<int>(parts.attachments.size()) - 1;
  }
}

void ParseSkins(const Json& root, Parts& parts) {
  const Json* skins = Field(root, "skins");
  if (!skins) return;
  if (!skins->is_object()) Fail("", "\"skins\" must be an object");
  for (const auto& item : skins->items()) {
    std::string where = "skin " + Quote(item.key());
    if (item.key().empty()) Fail(where, "needs a name");
    if (!item.value().is_object()) Fail(where, "must be an object");
    SkinData skin{item.key(), std::vector<SkinSlot>(parts.slots.size())};
    for (const auto& entry : item.value().items()) {
      int slot = IndexByName(parts.slots, entry.key());
      if (slot < 0) Fail(where, "unknown slot " + Quote(entry.key()));
      ParseSkinSlot(entry.value(), slot, skin.slots[slot], parts,
                    where + ", slot " + Quote(entry.key()));
    }
    parts.skins.push_back(std::move(skin));
  }
  // Names added by later skins must read as "not replaced" in earlier ones.
  for (SkinData& skin : parts.skins) {
    for (size_t s = 0; s < parts.slots.size(); ++s) {
      skin.slots[s].attachments.resize(parts.slots[s].attachmentNames.size(), -1);
    }
  }
}

void ResolveSetupAttachments(Parts& parts, const std::vector<std::string>& setupNames) {
  for (size_t s = 0; s < parts.slots.size(); ++s) {
    if (setupNames[s].empty()) continue;
    SlotData& slot = parts.slots[s];
    slot.setupAttachment = IndexOf(slot.attachmentNames, setupNames[s]);
    if (slot.setupAttachment < 0) {
      Fail("slot " + Quote(slot.name), "unknown attachment " + Quote(setupNames[s]));
    }
  }
}

// ---- Animations ----

template <typename T, typename ReadValue>
std::vector<Keyframe<T>> ParseKeys(const Json& list, float duration, const std::string& where,
                                   std::initializer_list<std::string_view> fields, ReadValue read) {
  if (!list.is_array() || list.empty()) Fail(where, "must be a non-empty array of keys");
  std::vector<Keyframe<T>> keys;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    const Json& key = list[i];
    CheckFields(key, fields, at);
    Keyframe<T> frame;
    frame.time = Number(key, "time", at);
    if (frame.time < 0 || frame.time > duration) {
      Fail(at, "\"time\" " + Format(frame.time) + " is outside 0.." + Format(duration));
    }
    if (!keys.empty() && frame.time <= keys.back().time) {
      Fail(at, "\"time\" must be later than the key before");
    }
    frame.value = read(key, at);
    if (const Json* curve = Field(key, "curve")) {
      if (*curve != "linear" && *curve != "stepped") {
        Fail(at, "\"curve\" must be \"linear\" or \"stepped\"");
      }
      frame.stepped = *curve == "stepped";
    }
    keys.push_back(frame);
  }
  return keys;
}

// Reads x and y with a default for the missing one; at least one must be there.
auto PairReader(float fallback) {
  return [fallback](const Json& key, const std::string& at) {
    if (!Field(key, "x") && !Field(key, "y")) Fail(at, "needs \"x\" or \"y\"");
    return Vector2{NumberOr(key, "x", fallback, at), NumberOr(key, "y", fallback, at)};
  };
}

BoneTimeline ParseBoneTimeline(const Json& body, int bone, float duration,
                               const std::string& where) {
  CheckFields(body, {"translate", "rotate", "scale"}, where);
  BoneTimeline timeline;
  timeline.bone = bone;
  if (const Json* keys = Field(body, "translate")) {
    timeline.translate = ParseKeys<Vector2>(*keys, duration, where + ", translate",
                                            {"time", "x", "y", "curve"}, PairReader(0));
  }
  if (const Json* keys = Field(body, "rotate")) {
    timeline.rotate = ParseKeys<float>(
        *keys, duration, where + ", rotate", {"time", "angle", "curve"},
        [](const Json& key, const std::string& at) { return Number(key, "angle", at); });
  }
  if (const Json* keys = Field(body, "scale")) {
    timeline.scale = ParseKeys<Vector2>(*keys, duration, where + ", scale",
                                        {"time", "x", "y", "curve"}, PairReader(1));
  }
  return timeline;
}

SlotTimeline ParseSlotTimeline(const Json& body, int slotIndex, const SlotData& slot,
                               float duration, const std::string& where) {
  CheckFields(body, {"color", "attachment"}, where);
  SlotTimeline timeline;
  timeline.slot = slotIndex;
  if (const Json* keys = Field(body, "color")) {
    timeline.color =
        ParseKeys<Color>(*keys, duration, where + ", color", {"time", "color", "curve"},
                         [](const Json& key, const std::string& at) {
                           if (!Field(key, "color")) Fail(at, "\"color\" is missing");
                           return ParseColor(*Field(key, "color"), "color", at);
                         });
  }
  if (const Json* keys = Field(body, "attachment")) {
    timeline.attachment =
        ParseKeys<int>(*keys, duration, where + ", attachment", {"time", "name"},
                       [&slot](const Json& key, const std::string& at) {
                         const Json* name = Field(key, "name");
                         if (!name) Fail(at, "\"name\" is missing");
                         if (name->is_null()) return -1;
                         int index = IndexOf(slot.attachmentNames, Text(key, "name", at));
                         if (index < 0)
                           Fail(at, "unknown attachment " + Quote(name->get<std::string>()));
                         return index;
                       });
    for (Keyframe<int>& key : timeline.attachment) key.stepped = true;
  }
  return timeline;
}

AnimationData ParseAnimation(const std::string& name, const Json& body, const Parts& parts) {
  std::string where = "animation " + Quote(name);
  if (name.empty()) Fail(where, "needs a name");
  CheckFields(body, {"duration", "bones", "slots"}, where);
  AnimationData animation;
  animation.name = name;
  animation.duration = Positive(body, "duration", where);
  if (Field(body, "bones")) {
    for (const auto& item : ObjectField(body, "bones", where).items()) {
      int bone = IndexByName(parts.bones, item.key());
      if (bone < 0) Fail(where, "unknown bone " + Quote(item.key()));
      animation.bones.push_back(ParseBoneTimeline(item.value(), bone, animation.duration,
                                                  where + ", bone " + Quote(item.key())));
    }
  }
  if (Field(body, "slots")) {
    for (const auto& item : ObjectField(body, "slots", where).items()) {
      int slot = IndexByName(parts.slots, item.key());
      if (slot < 0) Fail(where, "unknown slot " + Quote(item.key()));
      animation.slots.push_back(ParseSlotTimeline(item.value(), slot, parts.slots[slot],
                                                  animation.duration,
                                                  where + ", slot " + Quote(item.key())));
    }
  }
  return animation;
}

Parts ParseParts(const Json& root) {
  if (!root.is_object()) Fail("", "the file must hold a JSON object");
  CheckFields(root, {"bones", "slots", "skins", "animations"}, "");
  Parts parts;
  parts.bones = ParseBones(root);
  std::vector<std::string> setupNames;
  ParseSlots(root, parts, setupNames);
  ParseSkins(root, parts);
  ResolveSetupAttachments(parts, setupNames);
  for (const auto& item : ObjectField(root, "animations", "").items()) {
    parts.animations.push_back(ParseAnimation(item.key(), item.value(), parts));
  }
  return parts;
}

// nlohmann's messages start with an internal tag ("[json.exception.parse_error.101] ").
std::string JsonMessage(const std::exception& error) {
  std::string_view text = error.what();
  size_t tagEnd = text.find("] ");
  return std::string(tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 2));
}

}  // namespace

SkeletonDataResult SkeletonLoader::Parse(std::string_view text, std::string_view source,
                                         std::string_view name) {
  try {
    Parts parts = ParseParts(Json::parse(text.begin(), text.end()));
    std::shared_ptr<SkeletonData> data(new SkeletonData());
    data->name_ = name;
    data->bones_ = std::move(parts.bones);
    data->slots_ = std::move(parts.slots);
    data->attachments_ = std::move(parts.attachments);
    data->skins_ = std::move(parts.skins);
    data->animations_ = std::move(parts.animations);
    return {std::move(data), ""};
  } catch (const LoadError& error) {
    return {nullptr, std::string(source) + ": " + error.what()};
  } catch (const Json::parse_error& error) {
    return {nullptr, std::string(source) + ": not valid JSON: " + JsonMessage(error)};
  } catch (const Json::exception& error) {
    return {nullptr, std::string(source) + ": " + JsonMessage(error)};
  }
}

}  // namespace engine
