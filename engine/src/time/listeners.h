#pragma once
// An ordered list of callbacks tied to owners. Delivery walks a snapshot, so callbacks may add
// or remove listeners (or release owners) while it runs.
#include <engine/lifetime.h>
#include <engine/runtime.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine::detail {

template <class Fn>
class ListenerList {
 public:
  Subscription add(const Life& owner, Fn fn) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    e->on = std::make_shared<bool>(true);
    e->fn = std::move(fn);
    entries_.push_back(e);
    return Subscription(e->on);
  }

  // Calls `call(fn)` for each live listener in order; stops when it returns true. Returns
  // whether one did.
  template <class Call>
  bool each(Call&& call) {
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    bool stopped = false;
    for (const auto& e : snapshot) {
      if (!live(*e)) continue;
      if (call(e->fn)) {
        stopped = true;
        break;
      }
    }
    prune();
    return stopped;
  }

  void clear() {
    for (auto& e : entries_) *e->on = false;
    entries_.clear();
  }
  int size() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return live(*e); }));
  }

 private:
  struct Entry {
    Life owner;
    std::shared_ptr<bool> on;
    Fn fn;
  };
  static bool live(const Entry& e) { return *e.on && e.owner.alive(); }
  void prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return !live(*e); }),
                   entries_.end());
  }
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine::detail
