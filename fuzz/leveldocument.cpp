// A backend reply or a level's data text as a hostile server may send them: read as the game
// reads them, checked, and a checked document written back out.
#include "game/editor/levelDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/editor/levelValidator.h"
#include "game/editor/parseRequests.h"

using namespace game::editor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const KnownContent known = [] {
    ColorConfig c;
    c.tile = "tile_cave.png";
    c.top = "top_cave.png";
    c.corner = "corner_cave.png";
    c.song = "song_02";
    return KnownContent::fromColorConfigs({c});
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto doc = checkLevelData(text, known)) (void)toJsonText(*doc.value);
  const ParseReply reply = readReply(200, text, "");
  if (!reply.ok) return 0;
  (void)checkPublishedRecord(reply.value, known);
  (void)checkLevelSummary(reply.value);
  if (auto results = reply.value.find("results");
      results != reply.value.end() && results->is_array()) {
    for (const auto& r : *results) {
      (void)checkPublishedRecord(r, known);
      (void)checkLevelSummary(r);
    }
  }
  return 0;
}
