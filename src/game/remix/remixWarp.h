#pragma once
// The remix warp offer: "WARP TO LEVEL 10?" with YES and "No thanks", both handing their touch
// to one callback that tells them apart by the event's target.
#include <engine/input.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>

namespace game::remix::remixWarp {

struct RemixWarp : engine::Group {
  std::shared_ptr<engine::Button> yes, no;
};
using RemixWarpRef = std::shared_ptr<RemixWarp>;

// `choice` hears every phase of a touch on either button, with the button as the target.
using ChoiceFn = std::function<void(const engine::TouchEvent&, const engine::Button& target)>;
RemixWarpRef newWarp(ChoiceFn choice);

}  // namespace game::remix::remixWarp
