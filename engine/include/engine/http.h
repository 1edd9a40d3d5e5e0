#pragma once
// HTTP requests that answer on the game thread.
//
// A request is started at once and its reply is handed to the callback from pollHttp(),
// which the frame loop calls once per tick (tests may call it directly). Every callback is
// tied to an Owner: a reply that arrives after its owner was released is dropped unseen.
//
// The transport under the client is an interface, so game code can be tested with a fake
// one (setHttpTransport); the default transport is libcurl's multi interface.
#include <engine/lifetime.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

const char* httpMethodName(HttpMethod m);  // "GET", "POST", "PUT"

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The first value of a header, names compared without regard to case; nullptr when absent.
const std::string* findHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;  // sent as given, with its length (a GET may carry one too)
  long timeoutMs = 30000;           // the whole exchange, connection included
  long connectTimeoutMs = 10000;    // connecting alone
  // The most a reply may bring, headers and body as decoded (after gzip, say); a larger one
  // fails the exchange as it arrives, before it is held whole.
  std::size_t maxReplyBytes = 4u << 20;
};

struct HttpResponse {
  long status = 0;      // the server's status code; 0 when no reply came
  HttpHeaders headers;  // of the final reply, in the order received
  std::string body;
  std::string error;    // transport failure text (timeout, refused, ...); empty when a reply came

  bool transportOk() const { return error.empty(); }
  const std::string* header(std::string_view name) const { return findHeader(headers, name); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Carries requests. start() returns at once; the transport hands each finished exchange to
// its completion exactly once, from inside poll(), on the thread that polls.
class HttpTransport {
 public:
  using Completion = std::function<void(HttpResponse)>;
  virtual ~HttpTransport() = default;
  virtual void start(HttpRequest request, Completion done) = 0;
  virtual void poll() = 0;
  virtual std::size_t inFlight() const = 0;
  // Blocks until every exchange in flight has ended (its reply, a failure or its own timeout);
  // what ended is still handed over by the next poll(). A transport that answers only when
  // told (a test's) has nothing to wait for.
  virtual void awaitAll() {}
};

// The libcurl transport (HTTP and HTTPS only; certificates are checked; no redirects followed).
std::unique_ptr<HttpTransport> makeCurlTransport();

class HttpClient {
 public:
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request; `onReply` runs from a later poll() unless `owner` is gone by then.
  // Returns a number that identifies the request in logs.
  std::uint64_t request(HttpRequest request, const Owner& owner, HttpCallback onReply);
  void poll();
  // Returns once the transport owes no reply; the next poll() hands them over.
  void awaitReplies();
  std::size_t pending() const;  // requests whose reply has not been delivered or dropped

  // Replaces the transport; replies still owed by the old one are dropped.
  void setTransport(std::unique_ptr<HttpTransport> transport);
  HttpTransport& transport() { return *transport_; }

 private:
  struct Waiting {
    Life life;
    HttpCallback onReply;
  };
  void deliver(std::uint64_t generation, std::uint64_t id, HttpResponse response);

  std::unique_ptr<HttpTransport> transport_;
  std::vector<std::unique_ptr<HttpTransport>> retired_;  // replaced while polling
  std::unordered_map<std::uint64_t, Waiting> waiting_;
  std::uint64_t nextId_ = 1;
  std::uint64_t generation_ = 1;  // bumped when the transport is replaced
  bool polling_ = false;
};

// The process's client (libcurl underneath unless replaced).
HttpClient& http();
void setHttpTransport(std::unique_ptr<HttpTransport> transport);
std::uint64_t httpRequest(HttpRequest request, const Owner& owner, HttpCallback onReply);
// Delivers every reply that has arrived; called once per tick.
void pollHttp();
// Waits for every reply still on its way. A headless run does this before each frame, so a
// reply arrives on the frame after its request however slow the machine or the server.
void awaitHttpReplies();

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~
std::string percentEncode(std::string_view text);

}  // namespace engine
