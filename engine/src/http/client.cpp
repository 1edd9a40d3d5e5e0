// The owner-aware client over any transport, and the process's shared client.
#include <SDL.h>
#include <engine/http.h>
#include <engine/log.h>

#include <cctype>

namespace engine {

const char* httpMethodName(HttpMethod m) {
  switch (m) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
  }
  // Reached only for a value outside the enumerators.
  return "GET";
}

// Names match regardless of ASCII case and the first match wins. The pointer refers into headers,
// so it must not be kept beyond them.
const std::string* findHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return &value;
  }
  return nullptr;
}

// Works byte by byte: a space becomes %20 and a two-byte UTF-8 character becomes two escapes.
// Since "/" and "?" are escaped too, pass single components, not a whole URL.
std::string percentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

HttpClient::~HttpClient() = default;

std::uint64_t HttpClient::request(HttpRequest request, const Owner& owner, HttpCallback onReply) {
  const std::uint64_t id = nextId_++;
  // Registered before the transport starts, so a completion that runs inside start() would still
  // find its entry.
  waiting_.emplace(id, Waiting{owner.life(), std::move(onReply)});
  logf(LogLevel::Debug, "http", "http #%llu %s %s", static_cast<unsigned long long>(id),
       httpMethodName(request.method), request.url.c_str());
  const std::uint64_t generation = generation_;
  transport_->start(std::move(request), [this, generation, id](HttpResponse response) {
    deliver(generation, id, std::move(response));
  });
  return id;
}

void HttpClient::deliver(std::uint64_t generation, std::uint64_t id, HttpResponse response) {
  // Replies from a transport that has since been replaced are ignored.
  if (generation != generation_) return;
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  // Taken out of the map before the callback runs, because the callback may start requests or
  // replace the transport, and either changes waiting_.
  Waiting w = std::move(it->second);
  waiting_.erase(it);
  if (!response.transportOk())
    logf(LogLevel::Warning, "http", "http #%llu failed: %s", static_cast<unsigned long long>(id),
         response.error.c_str());
  if (!w.life.alive()) {
    logf(LogLevel::Debug, "http", "http #%llu reply dropped: its owner is gone",
         static_cast<unsigned long long>(id));
    return;
  }
  if (w.onReply) w.onReply(response);
}

void HttpClient::poll() {
  if (polling_) return;  // a callback polling again would reenter the transport
  polling_ = true;
  transport_->poll();
  polling_ = false;
  // Only now has the transport's poll() returned, so one replaced during it can be destroyed.
  retired_.clear();
}

void HttpClient::awaitReplies() {
  // With the curl transport this blocks until the transfers end but runs no callbacks; those come
  // with the next poll().
  if (!waiting_.empty()) transport_->awaitAll();
}

std::size_t HttpClient::pending() const { return waiting_.size(); }

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
  // Requests still waiting are dropped without a callback. Ids keep counting up, so an old one is
  // not reused.
  ++generation_;
  waiting_.clear();
  // A callback inside poll() may get here while the old transport is still on the call stack, so
  // its destruction is put off.
  if (polling_) retired_.push_back(std::move(transport_));
  transport_ = std::move(transport);
}

HttpClient& http() {
  // Created with the curl transport on first use, even when that use is setHttpTransport().
  static HttpClient client(makeCurlTransport());
  return client;
}

void setHttpTransport(std::unique_ptr<HttpTransport> transport) {
  http().setTransport(std::move(transport));
}

std::uint64_t httpRequest(HttpRequest request, const Owner& owner, HttpCallback onReply) {
  return http().request(std::move(request), owner, std::move(onReply));
}

void pollHttp() { http().poll(); }
void awaitHttpReplies() { http().awaitReplies(); }

}  // namespace engine
