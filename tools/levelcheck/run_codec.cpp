/*
 * Writes a run's fields one after another with no names or tags, so the reader must take them in
 * the same order and widths. Each list goes as its count followed by its items.
 */
#include "tools/levelcheck/run_codec.h"

#include <cstdint>
#include <stdexcept>

#include "tools/levelcheck/byte_codec.h"

namespace levelcheck {

std::string EncodeRun(const RunResult& result) {
  ByteWriter out;
  out.Put(static_cast<std::int32_t>(result.outcome));
  out.PutText(result.cause);
  out.Put(result.seconds);
  out.Put(result.closestToCat);
  out.Put(result.travel);
  // The number of lists is not written: the decoder fills as many as a RunResult holds. Two cells
  // in one give 2, then column, row, column, row.
  for (const std::vector<content::Cell>& cells : result.reachable) {
    out.Put(static_cast<std::uint32_t>(cells.size()));
    for (content::Cell cell : cells) {
      out.Put(static_cast<std::int32_t>(cell.column));
      out.Put(static_cast<std::int32_t>(cell.row));
    }
  }
  out.Put(static_cast<std::uint32_t>(result.touchFrame.size()));
  for (int frame : result.touchFrame) out.Put(static_cast<std::int32_t>(frame));
  return out.Take();
}

RunResult DecodeRun(std::string_view bytes) {
  ByteReader in(bytes, "a run's result");
  RunResult result;
  auto outcome = in.Get<std::int32_t>();
  // Checked before the cast, and relies on TimeUp being the last outcome: one added after it would
  // be refused.
  if (outcome < 0 || outcome > static_cast<std::int32_t>(Outcome::TimeUp)) {
    throw std::runtime_error("a run's result has no outcome");
  }
  result.outcome = static_cast<Outcome>(outcome);
  result.cause = in.GetText();
  result.seconds = in.Get<float>();
  result.closestToCat = in.Get<float>();
  result.travel = in.Get<float>();
  for (std::vector<content::Cell>& cells : result.reachable) {
    auto count = in.Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count; ++i) {
      int column = in.Get<std::int32_t>();
      int row = in.Get<std::int32_t>();
      cells.push_back({column, row});
    }
  }
  auto frames = in.Get<std::uint32_t>();
  for (std::uint32_t i = 0; i < frames; ++i) result.touchFrame.push_back(in.Get<std::int32_t>());
  // Bytes left over mean that writer and reader disagree on the layout.
  if (!in.AtEnd()) throw std::runtime_error("a run's result runs on");
  return result;
}

}  // namespace levelcheck
