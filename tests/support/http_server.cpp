/*
 * A small HTTP/1.1 server on the loopback interface, so client code can be tested over real
 * sockets. One thread accepts connections and starts a worker for each; the worker reads a single
 * request, records it, asks the test's handler for a reply, sends it and closes the connection.
 * The mutex guards the recorded requests, the worker list and the stopping flag, which the
 * destructor sets to end delayed replies early.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace support {
namespace {

// Header names ignore case, so "content-length" matches "Content-Length". The casts matter because
// tolower is undefined for negative char values.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Clients act on the number, so statuses without an entry get a placeholder phrase.
const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // A send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return; otherwise SIGPIPE could end the whole test process.
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Reads one request; false when the peer closed or sent something unreadable.
bool readRequest(int fd, ServerRequest& req) {
  std::string data;
  char buf[4096];
  std::size_t headEnd;
  // The head can arrive in pieces, even split inside the blank line, so the search runs over
  // everything received so far.
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
  }
  std::size_t lineEnd = data.find("\r\n");
  std::string first = data.substr(0, lineEnd);
  // The target lies between the first and last space: in "GET /a HTTP/1.1" these are at 3 and 6,
  // giving 2 characters from 4, "/a". A line with a single space is refused.
  std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1) return false;
  req.method = first.substr(0, sp1);
  req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
  std::size_t pos = lineEnd + 2;
  // The last header's line break starts at headEnd, so the search inside the loop always finds
  // one. Without headers pos starts past headEnd and the loop is skipped.
  while (pos < headEnd) {
    std::size_t end = data.find("\r\n", pos);
    std::string line = data.substr(pos, end - pos);
    if (auto colon = line.find(':'); colon != std::string::npos)
      req.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    pos = end + 2;
  }
  std::size_t length = 0;
  if (const std::string* cl = req.header("Content-Length")) length = std::stoul(*cl);
  // The reads above may already have taken in some of the body, so it starts with those bytes and
  // the loop fetches the rest.
  req.body = data.substr(headEnd + 4);
  while (req.body.size() < length) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    req.body.append(buf, static_cast<std::size_t>(n));
  }
  // Drops bytes beyond the stated length; without a Content-Length the body is empty.
  req.body.resize(length);
  return true;
}

}  // namespace

// The first match wins when a name repeats, and null means absent. The pointer leads into this
// request's own headers, so it must not outlive them.
const std::string* ServerRequest::header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (sameName(k, name)) return &v;
  return nullptr;
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket failed");
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers running at the same time do not clash;
  // getsockname reads the choice back.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0)
    throw std::runtime_error(std::string("bind/listen failed: ") + std::strerror(errno));
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because the loop uses listenFd_. The socket already listens, so a client may
  // connect as soon as the constructor returns.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  ::shutdown(listenFd_, SHUT_RDWR);
  // After this join no new worker can be added, so the list taken below is complete. The socket is
  // closed afterwards, when the loop no longer uses it.
  acceptor_.join();
  ::close(listenFd_);
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Workers are joined outside the lock, because serve takes the same mutex and would otherwise
    // never finish.
    workers.swap(workers_);
  }
  for (auto& w : workers) w.join();
}

std::string TestHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ServerRequest> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void TestHttpServer::acceptLoop() {
  for (;;) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit makes the loop look at stopping_ regularly even when nobody connects.
    int r = ::poll(&p, 1, 50);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    if (r <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHttpServer::serve(int fd) {
  ServerRequest req;
  if (readRequest(fd, req)) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before the handler runs, so requests() shows it even while its reply is delayed.
      // The handler is called without the lock and may run on several workers at once.
      requests_.push_back(req);
    }
    ServerReply reply = handler_(req);
    if (reply.delay.count() > 0) {
      // Waits, but gives up early when the server is being torn down.
      std::unique_lock<std::mutex> lock(mutex_);
      // Waiting releases the mutex, so other workers and the destructor can go on; a stop during
      // the delay closes the connection without a reply.
      stopped_.wait_for(lock, reply.delay, [this] { return stopping_; });
      if (stopping_) {
        ::close(fd);
        return;
      }
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
                      "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                      "\r\nConnection: close\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    out += "\r\n" + reply.body;
    sendAll(fd, out);
  }
  ::close(fd);
}

}  // namespace support
