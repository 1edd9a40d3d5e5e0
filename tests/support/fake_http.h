#pragma once
// A transport for unit tests of code that talks HTTP: it keeps every request it is given
// and answers only when the test says so, on the next poll.
#include <engine/http.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace support {

class FakeHttpTransport final : public engine::HttpTransport {
 public:
  struct State {
    struct Call {
      engine::HttpRequest request;
      Completion done;
      bool answered = false;
    };
    std::vector<Call> calls;
    std::deque<std::pair<std::size_t, engine::HttpResponse>> queued;
  };

  FakeHttpTransport() : state_(std::make_shared<State>()) {}
  // The state outlives the transport's move into a client, so the test keeps a handle.
  std::shared_ptr<State> state() const { return state_; }

  void start(engine::HttpRequest request, Completion done) override {
    state_->calls.push_back({std::move(request), std::move(done), false});
  }
  void poll() override {
    auto queued = std::move(state_->queued);
    state_->queued.clear();
    for (auto& [index, response] : queued) {
      auto& call = state_->calls.at(index);
      if (call.answered) continue;
      call.answered = true;
      Completion done = std::move(call.done);
      done(std::move(response));
    }
  }
  std::size_t inFlight() const override {
    std::size_t n = 0;
    for (const auto& c : state_->calls) n += c.answered ? 0 : 1;
    return n;
  }

 private:
  std::shared_ptr<State> state_;
};

// Queues an answer to the request at `index`; it arrives on the next poll.
inline void answer(FakeHttpTransport::State& s, std::size_t index, engine::HttpResponse r) {
  s.queued.emplace_back(index, std::move(r));
}

inline engine::HttpResponse reply(long status, std::string body) {
  engine::HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

inline engine::HttpResponse transportFailure(std::string error) {
  engine::HttpResponse r;
  r.error = std::move(error);
  return r;
}

}  // namespace support
