/*
 * Translates the game's three records to and from object graphs, and those graphs to and from
 * bytes. Encoding builds a graph with fixed ids, in which the root refers to a list and the list
 * to its backing array, and passes it to Encode. Decoding runs Decode, checks the root's class and
 * members, then follows the references and checks each object on the way. The checks report
 * failure by throwing MappingFailure, which Map turns into an Error before it leaves the public
 * functions. ExpectClass has to run before the member readers, because they use the layout and
 * values without testing them again.
 */
#include "game/progress/nrbf/records.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/progress/nrbf/decoder.h"
#include "game/progress/nrbf/encoder.h"
#include "game/progress/nrbf/message_text.h"

namespace nrbf {

namespace {

// IsNamed takes these names by reference as template arguments, which requires constants with
// static storage; string literals would not do.
constexpr std::string_view kPlayerData = "PlayerData";
constexpr std::string_view kLevelData = "LevelData";
constexpr std::string_view kShopData = "ShopData";

// Graph handles; the writer gives the stream its own ids.
constexpr std::int32_t kRootId = 1;
// One pair of ids is enough because a record holds at most one list. A second AddList on the same
// stream would overwrite the first list and its items.
constexpr std::int32_t kListId = 2;
constexpr std::int32_t kItemsId = 3;

// ---- building ----

std::shared_ptr<const ClassLayout> GameClass(std::string_view name,
                                             std::initializer_list<MemberInfo> members) {
  // The layout stays typed, as by default, so each member's declared type is part of it.
  auto layout = std::make_shared<ClassLayout>();
  layout->name = name;
  layout->library = std::string(kGameLibrary);
  layout->members = members;
  return layout;
}

MemberInfo Int32Member(std::string_view name) {
  return {std::string(name), MemberType::OfPrimitive(PrimitiveType::Int32)};
}

// Declared as SystemClass, which carries no library name, because the list belongs to the
// platform's core library.
MemberInfo ListMember(std::string_view name) {
  return {std::string(name), MemberType::OfSystemClass(std::string(kInt32ListClass))};
}

// Built once on first use and then shared by all objects of the class. The returned reference
// stays valid for later calls, and the layout is const because its users share it.
const std::shared_ptr<const ClassLayout>& PlayerLayout() {
  static const auto layout =
      GameClass(kPlayerData, {Int32Member("coin"), Int32Member("selectCharacterIndex")});
  return layout;
}

const std::shared_ptr<const ClassLayout>& LevelLayout() {
  static const auto layout =
      GameClass(kLevelData, {Int32Member("selectedIndexLevel"), ListMember("levelUnlocked")});
  return layout;
}

const std::shared_ptr<const ClassLayout>& ShopLayout() {
  static const auto layout = GameClass(kShopData, {ListMember("purchasedCharactersIndexes")});
  return layout;
}

const std::shared_ptr<const ClassLayout>& ListLayout() {
  static const auto layout = [] {
    auto list = std::make_shared<ClassLayout>();
    // The library stays unset, which marks a class of the core library.
    list->name = kInt32ListClass;
    // AddList gives its values in this order, so a change here needs the same change there.
    list->members = {{"_items", MemberType::OfPrimitiveArray(PrimitiveType::Int32)},
                     Int32Member("_size"),
                     Int32Member("_version")};
    return std::shared_ptr<const ClassLayout>(std::move(list));
  }();
  return layout;
}

// Values must match the layout's members in number and order; nothing here checks that. An object
// already stored under the id has its body replaced. The object keeps valueType false, so slots
// refer to it instead of containing it.
void AddObject(Stream& stream, std::int32_t id, const std::shared_ptr<const ClassLayout>& layout,
               std::vector<Value> values) {
  ClassObject object;
  object.layout = layout;
  object.values = std::move(values);
  stream.objects[id].body = std::move(object);
}

// Adds two objects: the list under kListId and its backing array under kItemsId. The owner's slot
// must hold a Ref to kListId, or the list is not connected to the root.
void AddList(Stream& stream, const Int32List& list) {
  AddObject(stream, kListId, ListLayout(),
            {Ref{kItemsId}, Primitive{list.Size()}, Primitive{list.Version()}});
  ArrayObject items;
  // The array takes its length from the capacity and its elements from the whole backing store,
  // while _size carries the list's own size. The element count has to equal this length.
  items.lengths = {list.Capacity()};
  items.elementType = MemberType::OfPrimitive(PrimitiveType::Int32);
  items.elements.reserve(list.Backing().size());
  for (std::int32_t value : list.Backing()) items.elements.emplace_back(Primitive{value});
  stream.objects[kItemsId].body = std::move(items);
}

// Turns a failed Encode into a std::logic_error, so the public Encode functions can return plain
// bytes.
std::vector<std::uint8_t> EncodeGraph(const Stream& stream) {
  Result<std::vector<std::uint8_t>> bytes = Encode(stream);
  // The graphs above are fixed in shape and typed to match, and a list never grows past what the
  // reader takes back (Int32List); a failure is a fault in this file.
  if (!bytes) throw std::logic_error(bytes.GetError().message);
  return std::move(bytes).Value();
}

// ---- reading ----

// Thrown while checking a decoded graph; the Decode functions return it as an Error.
struct MappingFailure {
  std::string message;
};

// Never returns, so code after a failed check can use the pointer or value that was tested.
[[noreturn]] void Fail(std::string message) { throw MappingFailure{std::move(message)}; }

bool IsInt32ListClass(std::string_view name) {
  constexpr std::string_view kPrefix = "System.Collections.Generic.List`1[[System.Int32,";
  return name.starts_with(kPrefix) && name.ends_with("]]");
}

// For messages only; a class object without a layout shows as class ''.
std::string Describe(const Object& object) {
  if (const auto* cls = std::get_if<ClassObject>(&object.body)) {
    return "class " + QuoteName(cls->layout ? cls->layout->name : "");
  }
  return std::holds_alternative<ArrayObject>(object.body) ? "an array" : "a string";
}

// A class object whose layout names exactly the expected members, in any order.
const ClassObject& ExpectClass(const Stream& stream, std::int32_t id, std::string_view what,
                               bool (*nameMatches)(std::string_view),
                               std::initializer_list<std::string_view> members) {
  const Object* object = stream.Find(id);
  if (!object) Fail(std::string(what) + " (object " + std::to_string(id) + ") is missing");
  const auto* cls = std::get_if<ClassObject>(&object->body);
  // The layout is tested here so that DeclaredType and MemberName can use it freely.
  if (!cls || !cls->layout || !nameMatches(cls->layout->name)) {
    Fail(std::string(what) + " is " + Describe(*object));
  }
  const ClassLayout& layout = *cls->layout;
  // Equal counts plus every expected name present mean there are no extras and no duplicates:
  // _items, _items, _size has three members but lacks _version. The count of values is checked
  // too, so Find returns a non-null pointer for each expected member later.
  bool allThere = layout.members.size() == members.size() && cls->values.size() == members.size();
  // Tests whether an index was found, not the index itself, so a member at position 0 counts.
  for (std::string_view member : members) allThere = allThere && layout.IndexOf(member);
  if (!allThere) {
    // A hostile class may list any number of members; a few are enough to show the mismatch.
    constexpr std::size_t kShown = 8;
    std::string found;
    for (std::size_t i = 0; i < layout.members.size() && i < kShown; ++i) {
      found += (i == 0 ? "" : ", ") + QuoteName(layout.members[i].name);
    }
    if (layout.members.size() > kShown) found += ", ...";
    Fail("class " + QuoteName(layout.name) + " has members [" + found + "], not the expected ones");
  }
  return *cls;
}

// Null means the layout declares no types, and callers then judge by the value alone. The member
// must be one that ExpectClass has confirmed, since the index is used without a test.
const MemberType* DeclaredType(const ClassObject& cls, std::string_view member) {
  return cls.layout->typed ? &cls.layout->members[*cls.layout->IndexOf(member)].type : nullptr;
}

std::string MemberName(const ClassObject& cls, std::string_view member) {
  return "member " + QuoteName(member) + " of class " + QuoteName(cls.layout->name);
}

// Checks the declaration and the value separately. A slot declared Object may hold an Int32, so a
// 5 there is returned as 5; a slot declared Int64 fails whatever it holds.
std::int32_t ReadInt32(const ClassObject& cls, std::string_view member) {
  const MemberType* declared = DeclaredType(cls, member);
  bool declaredOk =
      !declared || declared->kind == BinaryType::Object ||
      (declared->kind == BinaryType::Primitive && declared->primitive == PrimitiveType::Int32);
  const auto* primitive = std::get_if<Primitive>(cls.Find(member));
  const auto* value = primitive ? std::get_if<std::int32_t>(primitive) : nullptr;
  if (!declaredOk || !value) Fail(MemberName(cls, member) + " is not an Int32");
  return *value;
}

// Returns the id without looking it up, so the caller must still check that the object exists and
// is of the right kind. Null gets a message of its own.
std::int32_t ReadReference(const ClassObject& cls, std::string_view member) {
  const Value* value = cls.Find(member);
  if (std::holds_alternative<Null>(*value)) Fail(MemberName(cls, member) + " is null");
  const Ref* ref = std::get_if<Ref>(value);
  if (!ref) Fail(MemberName(cls, member) + " holds a primitive, not an object");
  return ref->id;
}

std::vector<std::int32_t> ReadItems(const Stream& stream, const ClassObject& list) {
  const MemberType* declared = DeclaredType(list, "_items");
  // Object is accepted because it says nothing about the content; the array itself is checked
  // below in either case.
  if (declared && declared->kind != BinaryType::Object &&
      !(declared->kind == BinaryType::PrimitiveArray &&
        declared->primitive == PrimitiveType::Int32)) {
    Fail(MemberName(list, "_items") + " is not declared as an Int32 array");
  }
  std::int32_t id = ReadReference(list, "_items");
  const ArrayObject* array = stream.FindArray(id);
  // Also false when the id is unknown or names something other than an array, so these cases share
  // one message.
  bool plain = array && array->shape == ArrayShape::Single && array->lengths.size() == 1 &&
               array->elementType.kind == BinaryType::Primitive &&
               array->elementType.primitive == PrimitiveType::Int32;
  if (!plain) Fail(MemberName(list, "_items") + " is not a one-dimensional Int32 array");
  std::vector<std::int32_t> items;
  items.reserve(array->elements.size());
  // The declared element type does not bind the stored values, as a Stream can also be built in
  // code, so each element is checked.
  for (const Value& element : array->elements) {
    const auto* primitive = std::get_if<Primitive>(&element);
    const auto* value = primitive ? std::get_if<std::int32_t>(primitive) : nullptr;
    if (!value) Fail(MemberName(list, "_items") + " holds an element that is not an Int32");
    items.push_back(*value);
  }
  return items;
}

// Checks from the outside in: the slot's declaration, the class and members of the object it
// refers to, then the array and the two counters. Messages about the slot or the parts name the
// owner's member.
Int32List ReadList(const Stream& stream, const ClassObject& owner, std::string_view member) {
  const MemberType* declared = DeclaredType(owner, member);
  // Both class kinds pass, so a list whose class comes with a library is accepted as well.
  if (declared && declared->kind != BinaryType::Object &&
      !((declared->kind == BinaryType::SystemClass || declared->kind == BinaryType::Class) &&
        IsInt32ListClass(declared->className))) {
    Fail(MemberName(owner, member) + " is not declared as a list of Int32");
  }
  std::int32_t id = ReadReference(owner, member);
  const ClassObject& list = ExpectClass(stream, id, MemberName(owner, member), IsInt32ListClass,
                                        {"_items", "_size", "_version"});
  // The parts can each be a proper Int32 or array and still be refused together, so this result
  // needs its own check.
  Result<Int32List> parts = Int32List::FromParts(ReadItems(stream, list), ReadInt32(list, "_size"),
                                                 ReadInt32(list, "_version"));
  if (!parts) Fail(MemberName(owner, member) + ": " + parts.GetError().message);
  return std::move(parts).Value();
}

// Makes one plain function per class name, because ExpectClass takes a function pointer and that
// cannot carry the name along. The match is exact and ignores the library.
template <std::string_view const& kName>
bool IsNamed(std::string_view name) {
  return name == kName;
}

const ClassObject& ExpectRoot(const Stream& stream, bool (*nameMatches)(std::string_view),
                              std::initializer_list<std::string_view> members) {
  return ExpectClass(stream, stream.rootId, "the root object", nameMatches, members);
}

// Runs a reader and returns its record or its failure. Only MappingFailure is caught; other
// exceptions, such as a failed allocation, pass through.
template <class Record, class Read>
Result<Record> Map(Read read) {
  try {
    return read();
  } catch (const MappingFailure& failure) {
    return Error{failure.message, 0};
  }
}

// A decoding error is handed on as it is, and fromStream runs only on a stream that decoded.
template <class Record>
Result<Record> DecodeWith(std::span<const std::uint8_t> bytes,
                          Result<Record> (*fromStream)(const Stream&)) {
  Result<Stream> stream = Decode(bytes);
  if (!stream) return stream.GetError();
  return fromStream(*stream);
}

}  // namespace

// The root goes under id 1, which is also Stream's default rootId, so rootId need not be set.
Stream PlayerDataToStream(const PlayerData& data) {
  Stream stream;
  AddObject(stream, kRootId, PlayerLayout(),
            {Primitive{data.coin}, Primitive{data.selectCharacterIndex}});
  return stream;
}

// The root's values follow the order in LevelLayout. Its reference to the list may come before the
// list exists, since ids are looked up only when the graph is used.
Stream LevelDataToStream(const LevelData& data) {
  Stream stream;
  AddObject(stream, kRootId, LevelLayout(), {Primitive{data.selectedIndexLevel}, Ref{kListId}});
  AddList(stream, data.levelUnlocked);
  return stream;
}

// Gives three objects, 1 referring to 2 and 2 to 3, even for an empty list.
Stream ShopDataToStream(const ShopData& data) {
  Stream stream;
  AddObject(stream, kRootId, ShopLayout(), {Ref{kListId}});
  AddList(stream, data.purchasedCharactersIndexes);
  return stream;
}

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data) {
  return EncodeGraph(PlayerDataToStream(data));
}

std::vector<std::uint8_t> EncodeLevelData(const LevelData& data) {
  return EncodeGraph(LevelDataToStream(data));
}

std::vector<std::uint8_t> EncodeShopData(const ShopData& data) {
  return EncodeGraph(ShopDataToStream(data));
}

// Objects the root does not lead to are neither checked nor reported.
Result<PlayerData> PlayerDataFromStream(const Stream& stream) {
  return Map<PlayerData>([&] {
    const ClassObject& root =
        ExpectRoot(stream, IsNamed<kPlayerData>, {"coin", "selectCharacterIndex"});
    return PlayerData{ReadInt32(root, "coin"), ReadInt32(root, "selectCharacterIndex")};
  });
}

// The root must pass ExpectRoot first; the references into the stream are used only inside the
// lambda, and the returned record holds none of them.
Result<LevelData> LevelDataFromStream(const Stream& stream) {
  return Map<LevelData>([&] {
    const ClassObject& root =
        ExpectRoot(stream, IsNamed<kLevelData>, {"selectedIndexLevel", "levelUnlocked"});
    return LevelData{ReadInt32(root, "selectedIndexLevel"),
                     ReadList(stream, root, "levelUnlocked")};
  });
}

Result<ShopData> ShopDataFromStream(const Stream& stream) {
  return Map<ShopData>([&] {
    const ClassObject& root =
        ExpectRoot(stream, IsNamed<kShopData>, {"purchasedCharactersIndexes"});
    return ShopData{ReadList(stream, root, "purchasedCharactersIndexes")};
  });
}

// Fails either with the decoder's error for bytes that do not decode, or with a mapping error for
// a stream of some other shape.
Result<PlayerData> DecodePlayerData(std::span<const std::uint8_t> bytes) {
  return DecodeWith(bytes, PlayerDataFromStream);
}

Result<LevelData> DecodeLevelData(std::span<const std::uint8_t> bytes) {
  return DecodeWith(bytes, LevelDataFromStream);
}

Result<ShopData> DecodeShopData(std::span<const std::uint8_t> bytes) {
  return DecodeWith(bytes, ShopDataFromStream);
}

}  // namespace nrbf
