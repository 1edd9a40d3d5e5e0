// libcurl's multi interface, driven from the game thread: poll() moves every transfer on
// without blocking and hands finished ones to their completions.
#include <SDL.h>
#include <curl/curl.h>
#include <engine/http.h>

#include <cctype>
#include <list>
#include <mutex>
#include <string>

namespace engine {
namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

struct Transfer {
  HttpRequest request;
  HttpTransport::Completion done;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::size_t received = 0;  // header and decoded body bytes so far
  bool tooLarge = false;

  // Counts what arrived; false once it passes the request's cap.
  bool take(std::size_t n) {
    received += n;
    if (received <= request.maxReplyBytes) return true;
    tooLarge = true;
    return false;
  }

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->take(size * count)) return 0;  // curl ends the transfer with a write error
  t->response.body.append(data, size * count);
  return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->take(size * count)) return 0;
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    t->response.headers.clear();  // a new reply begins (after 100 Continue, say)
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return size * count;
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    initCurlOnce();
    multi_ = curl_multi_init();
  }
  ~CurlTransport() override {
    for (auto& t : transfers_) curl_multi_remove_handle(multi_, t.easy);
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }

  void start(HttpRequest request, Completion done) override {
    transfers_.emplace_back();
    Transfer& t = transfers_.back();
    t.request = std::move(request);
    t.done = std::move(done);
    t.easy = curl_easy_init();
    if (!t.easy || !configure(t) || curl_multi_add_handle(multi_, t.easy) != CURLM_OK) {
      t.response.error = t.errorText[0] ? t.errorText : "could not start the request";
      failed_.splice(failed_.end(), transfers_, std::prev(transfers_.end()));
    }
  }

  void poll() override {
    int running = 0;
    curl_multi_perform(multi_, &running);

    // Collect first: a completion may start new requests.
    std::list<Transfer> finished;
    finished.splice(finished.end(), failed_);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
        if (it->easy != msg->easy_handle) continue;
        finish(*it, msg->data.result);
        curl_multi_remove_handle(multi_, it->easy);
        finished.splice(finished.end(), transfers_, it);
        break;
      }
    }
    for (auto& t : finished) {
      Completion done = std::move(t.done);
      done(std::move(t.response));
    }
  }

  std::size_t inFlight() const override { return transfers_.size() + failed_.size(); }

  void awaitAll() override {
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) return;
    while (running > 0) {
      // Every transfer has a timeout of its own, so this ends.
      if (curl_multi_poll(multi_, nullptr, 0, 100, nullptr) != CURLM_OK) return;
      if (curl_multi_perform(multi_, &running) != CURLM_OK) return;
    }
  }

 private:
  static bool configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    bool ok = true;
    auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText));
    set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r.timeoutMs));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));  // whatever curl can decode
    // A declared length over the cap is refused before the body comes.
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes)));

    bool expectSet = false;
    for (const auto& [name, value] : r.headers) {
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t.headers = curl_slist_append(t.headers, line.c_str());
      if (findHeader({{name, value}}, "Expect")) expectSet = true;
    }
    // No "Expect: 100-continue" round trip before a body unless asked for.
    if (!expectSet) t.headers = curl_slist_append(t.headers, "Expect:");
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));

    if (r.body) {
      set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(r.body->size())));
      set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body->data()));
      if (r.method != HttpMethod::Post)
        set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, httpMethodName(r.method)));
    } else if (r.method == HttpMethod::Get) {
      set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    } else {
      // POST or PUT without a body: an empty one, announced as such.
      set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0)));
      set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, ""));
      if (r.method != HttpMethod::Post)
        set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, httpMethodName(r.method)));
    }
    return ok;
  }

  static void finish(Transfer& t, CURLcode result) {
    if (result == CURLE_OK) {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
      return;
    }
    t.response.status = 0;  // a failed exchange carries no partial reply
    t.response.headers.clear();
    t.response.body.clear();
    t.response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      t.response.error = "reply larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
  }

  CURLM* multi_ = nullptr;
  std::list<Transfer> transfers_;  // stable addresses: curl holds pointers into them
  std::list<Transfer> failed_;     // could not be started; reported on the next poll
};

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
