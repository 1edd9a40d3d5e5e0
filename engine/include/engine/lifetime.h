#pragma once
// Ownership of callbacks. Every timer, tween, listener and pending reply is tied to
// an Owner; once the owner is released (or destroyed) the callback never runs again.
#include <memory>

namespace engine {

// A weak token: alive while its Owner lives and has not been released.
class Life {
 public:
  Life() = default;
  bool alive() const { return !token_.expired(); }
  explicit operator bool() const { return alive(); }

 private:
  friend class Owner;
  explicit Life(std::weak_ptr<const char> t) : token_(std::move(t)) {}
  std::weak_ptr<const char> token_;
};

class Owner {
 public:
  Owner() : token_(std::make_shared<const char>(0)) {}
  Owner(const Owner&) = delete;  // two owners never share one life
  Owner& operator=(const Owner&) = delete;
  Owner(Owner&&) = default;
  Owner& operator=(Owner&&) = default;

  Life life() const { return Life(token_); }
  // Ends every callback tied to this owner; a released owner can be renewed.
  void release() { token_.reset(); }
  void renew() { token_ = std::make_shared<const char>(0); }
  bool released() const { return token_ == nullptr; }

 private:
  std::shared_ptr<const char> token_;
};

}  // namespace engine
