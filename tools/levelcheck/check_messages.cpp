/*
 * Turns a check's requests, progress and verdicts into one-line JSON and back. The encoders write
 * a struct's fields as they are, while the decoders parse the text, test the type and range of
 * each field they use, and stop at the first fault with nothing returned and the reason in
 * `error`. Tiles and outcome words go through the same helpers in requests and verdicts, so both
 * directions agree on their form. Keys the decoders don't look up are ignored.
 */
#include "tools/levelcheck/check_messages.h"

#include <nlohmann/json.hpp>

namespace levelcheck {

namespace {

using nlohmann::json;

// Read in both directions, by OutcomeWord and OutcomeNamed, so a word decodes to the outcome that
// wrote it. An outcome without a row would be written as "?", which VerdictFrom refuses.
constexpr std::pair<CheckOutcome, std::string_view> kOutcomeWords[] = {
    {CheckOutcome::Winnable, "winnable"},
    {CheckOutcome::WonWithNoTiles, "won-with-no-tiles"},
    {CheckOutcome::NotWinnable, "not-winnable"},
    {CheckOutcome::Undecided, "undecided"},
    {CheckOutcome::Cancelled, "cancelled"},
    {CheckOutcome::Failed, "failed"},
};

std::optional<CheckOutcome> OutcomeNamed(std::string_view word) {
  for (auto [outcome, name] : kOutcomeWords) {
    if (name == word) return outcome;
  }
  return std::nullopt;
}

json TilesJson(const Placement& tiles) {
  // Starts as an array, not a null value: an empty placement must be written as [], since
  // TilesFrom refuses null.
  json list = json::array();
  for (const Tile& tile : tiles) {
    list.push_back({std::string(KindName(tile.kind)), tile.cell.column, tile.cell.row});
  }
  return list;
}

// Both bounds are inclusive. Null, which stands for a missing key in the callers, is no integer
// and gives nothing, as does 3.0. The range is tested before narrowing: cast first, 4294967297
// would become 1 and pass.
std::optional<int> WholeIn(const json& value, int low, int high) {
  if (!value.is_number_integer()) return std::nullopt;
  auto number = value.get<long long>();
  if (number < low || number > high) return std::nullopt;
  return static_cast<int>(number);
}

// Only the tiles' form is checked here: whether they fit the level is the check's to say.
std::optional<Placement> TilesFrom(const json& list, std::string& error) {
  if (!list.is_array() || list.size() > kMostPlacedTiles) {
    error = "the tiles must be a list of at most " + std::to_string(kMostPlacedTiles);
    return std::nullopt;
  }
  Placement tiles;
  for (const json& item : list) {
    std::optional<TileKind> kind;
    std::optional<int> column, row;
    // The order matters: the size is known before the elements are indexed, and the first is known
    // to be a string before get(), which throws on another type.
    if (item.is_array() && item.size() == 3 && item[0].is_string()) {
      kind = KindNamed(item[0].get<std::string>());
      column = WholeIn(item[1], 0, content::kMaxLevelWidth - 1);
      row = WholeIn(item[2], 0, content::kMaxLevelHeight - 1);
    }
    // Catches a wrong shape and a bad value alike: ["box", 2] sets none of the three, and ["box",
    // 2.5, 1] leaves only the column unset.
    if (!kind || !column || !row) {
      error = "a tile must be [KIND, COLUMN, ROW] with a kind of the stock and a cell of a grid";
      return std::nullopt;
    }
    tiles.push_back({*kind, {*column, *row}});
  }
  return tiles;
}

std::optional<json> ObjectOf(std::string_view text, std::string& error) {
  // With exceptions off, broken text parses to a discarded value, which is no object, so the test
  // below catches it along with sound JSON such as [1]. The callers need an object, because
  // value() throws on anything else.
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (!value.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return value;
}

std::optional<CheckVerdict> VerdictFrom(const json& message, std::string& error) {
  CheckVerdict verdict;
  json word = message.value("verdict", json());
  std::optional<CheckOutcome> outcome =
      word.is_string() ? OutcomeNamed(word.get<std::string>()) : std::nullopt;
  std::optional<int> tiles = WholeIn(message.value("tiles", json()), 0, 1 << 20);
  std::optional<int> stock = WholeIn(message.value("stock", json()), 0, 1 << 20);
  std::optional<int> answers = WholeIn(message.value("answers", json()), 0, kMostBudget);
  std::optional<int> runs = WholeIn(message.value("runs", json()), 0, kMostBudget);
  json complete = message.value("answersComplete", json());
  // The reason and the solution may be missing, since EncodeVerdict leaves out an empty reason;
  // the other fields have null as their default and fail the test below.
  json reason = message.value("reason", json(""));
  if (!outcome || !tiles || !stock || !answers || !runs || !complete.is_boolean() ||
      !reason.is_string()) {
    error = "a verdict without its outcome, counts or reason";
    return std::nullopt;
  }
  std::optional<Placement> solution = TilesFrom(message.value("solution", json::array()), error);
  if (!solution) return std::nullopt;
  // Filled by position, so this follows the order of the fields in CheckVerdict. Several
  // neighbours are ints, and two of them swapped would still compile.
  return CheckVerdict{*outcome,
                      *tiles,
                      *stock,
                      *answers,
                      complete.get<bool>(),
                      std::move(*solution),
                      *runs,
                      reason.get<std::string>()};
}

}  // namespace

std::string_view OutcomeWord(CheckOutcome outcome) {
  for (auto [each, word] : kOutcomeWords) {
    if (each == outcome) return word;
  }
  return "?";
}

// dump() without an indent adds no line breaks, and those inside the level's text are escaped, so
// the message stays on one line.
std::string EncodeRequest(const CheckRequest& request) {
  return json{{"level", request.levelText},
              {"number", request.levelNumber},
              {"placed", TilesJson(request.placed)},
              {"budget", request.budget},
              {"count", request.countAnswers}}
      .dump();
}

std::optional<CheckRequest> DecodeRequest(std::string_view text, std::string& error) {
  // Tested before parsing, so an overlong text costs no parse.
  if (text.size() > kMostRequestBytes) {
    error = "the request is too long";
    return std::nullopt;
  }
  std::optional<json> request = ObjectOf(text, error);
  if (!request) return std::nullopt;
  json level = request->value("level", json());
  // The string test comes first because get_ref throws on another type; the reference measures the
  // text without copying it. This bounds the text after unescaping, apart from the bound on the
  // whole request.
  if (!level.is_string() ||
      level.get_ref<const std::string&>().size() > content::kMaxLevelFileBytes) {
    error = "the level must be a level file's text, at most " +
            std::to_string(content::kMaxLevelFileBytes) + " bytes";
    return std::nullopt;
  }
  // A missing number means 1, as a missing count means false and missing tiles an empty board. The
  // level and the budget have no default and must be given.
  std::optional<int> number = WholeIn(request->value("number", json(1)), 1, kMostLevelNumber);
  std::optional<int> budget = WholeIn(request->value("budget", json()), 1, kMostBudget);
  if (!number || !budget) {
    error = "the level number must be from 1 to " + std::to_string(kMostLevelNumber) +
            " and the budget from 1 to " + std::to_string(kMostBudget) + " runs";
    return std::nullopt;
  }
  json count = request->value("count", json(false));
  if (!count.is_boolean()) {
    error = "whether to count the answers must be true or false";
    return std::nullopt;
  }
  std::optional<Placement> placed = TilesFrom(request->value("placed", json::array()), error);
  if (!placed) return std::nullopt;
  return CheckRequest{level.get<std::string>(), *number, std::move(*placed), *budget,
                      count.get<bool>()};
}

std::string EncodeProgress(const CheckProgress& progress) {
  return json{{"progress", progress.runs}, {"budget", progress.budget}}.dump();
}

std::string EncodeVerdict(const CheckVerdict& verdict) {
  json message{{"verdict", std::string(OutcomeWord(verdict.outcome))},
               {"tiles", verdict.tiles},
               {"stock", verdict.stock},
               {"answers", verdict.answers},
               {"answersComplete", verdict.answersComplete},
               {"solution", TilesJson(verdict.solution)},
               {"runs", verdict.runs}};
  if (!verdict.reason.empty()) message["reason"] = verdict.reason;
  // A level's errors may hold any bytes it had: replaced, never refused, so the verdict gets out.
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<CheckMessage> DecodeMessage(std::string_view text, std::string& error) {
  std::optional<json> message = ObjectOf(text, error);
  if (!message) return std::nullopt;
  // The key alone decides: a message with a faulty verdict is refused, even if it also holds sound
  // progress.
  if (message->contains("verdict")) {
    std::optional<CheckVerdict> verdict = VerdictFrom(*message, error);
    if (!verdict) return std::nullopt;
    return CheckMessage{std::nullopt, std::move(*verdict)};
  }
  std::optional<int> runs = WholeIn(message->value("progress", json()), 0, kMostBudget);
  std::optional<int> budget = WholeIn(message->value("budget", json()), 0, kMostBudget);
  if (!runs || !budget) {
    error = "neither progress nor a verdict";
    return std::nullopt;
  }
  return CheckMessage{CheckProgress{*runs, *budget}, std::nullopt};
}

}  // namespace levelcheck
