/*
 * Runs the HTTP client against a local server over real sockets, and at the end over a fake
 * transport answered by hand. A request is handed in with an owner and a callback; the transport
 * does the exchange in the background, and the callback runs only inside a later poll, on the
 * polling thread. Once its owner is gone, a reply is still counted as pending until it is polled,
 * but its callback is dropped. Failures such as a timeout or a refused connection reach the same
 * callback as replies do, marked by transportOk() being false. The real-server tests share pump(),
 * which waits and polls until nothing is pending.
 */
#include <engine/http.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/fake_http.h"
#include "support/http_server.h"

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::Owner;
using support::ServerReply;
using support::ServerRequest;
using support::TestHttpServer;

namespace {

// Fills in the method and URL only; headers, body, timeout and reply cap keep their defaults
// unless a test sets them.
HttpRequest req(HttpMethod method, std::string url) {
  HttpRequest r;
  r.method = method;
  r.url = std::move(url);
  return r;
}

// Polls as the frame loop does until nothing is pending, waiting for the transport between
// polls: every transfer ends by its own timeout, so no clock of the test's is needed.
void pump(HttpClient& client) {
  client.poll();
  // A callback may start another request during poll, so the count is read again on each round and
  // such chains are followed to their end.
  while (client.pending() > 0) {
    client.awaitReplies();
    client.poll();
  }
}

// Sends back what arrived, so a test can tell from the reply what went over the wire. POST gets
// 201 so that its status differs from the other methods'.
ServerReply echo(const ServerRequest& r) {
  ServerReply out;
  out.status = r.method == "POST" ? 201 : 200;
  out.headers = {{"X-Echo-Method", r.method}, {"Content-Type", "application/json"}};
  out.body = r.method + " " + r.target + " " + r.body;
  return out;
}

// wire is the method name the server must see, and status is what echo answers for it. A body of
// nullopt means none was set.
struct MethodCase {
  HttpMethod method;
  std::optional<std::string> body;
  const char* wire;
  long status;
};

class HttpMethods : public testing::TestWithParam<MethodCase> {};

TEST_P(HttpMethods, SendsMethodHeadersAndBodyAndDeliversReplyOnPollingThread) {
  const MethodCase& c = GetParam();
  // Declared before the client, so it is destroyed after it and outlives any exchange the client
  // still has open.
  TestHttpServer server(echo);
  HttpClient client(engine::makeCurlTransport());
  Owner owner;

  HttpRequest sent = req(c.method, server.url("/1/classes/Thing?limit=3"));
  sent.headers = {{"X-App-Id", "abc"}, {"Content-Type", "application/json"}};
  sent.body = c.body;

  std::optional<HttpResponse> got;
  std::thread::id callbackThread;
  client.request(sent, owner, [&](const HttpResponse& r) {
    got = r;
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_FALSE(got) << "a reply must wait for a poll";
  pump(client);

  // Has to be an ASSERT: the lines below dereference the optional.
  ASSERT_TRUE(got);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(got->transportOk()) << got->error;
  EXPECT_EQ(got->status, c.status);
  const std::string body = c.body.value_or("");
  EXPECT_EQ(got->body, std::string(c.wire) + " /1/classes/Thing?limit=3 " + body);
  // The server sent X-Echo-Method, and the lower-case lookup still finds it, because header names
  // ignore case. header() returns null for a header that is not there.
  ASSERT_NE(got->header("x-echo-method"), nullptr);
  EXPECT_EQ(*got->header("x-echo-method"), c.wire);

  auto seen = server.requests();
  // Exactly one request arrived, so nothing was sent twice, and indexing the log is valid.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, c.wire);
  ASSERT_NE(seen[0].header("X-App-Id"), nullptr);
  EXPECT_EQ(*seen[0].header("X-App-Id"), "abc");
  EXPECT_EQ(seen[0].body, body);
  if (c.body) {
    ASSERT_NE(seen[0].header("Content-Length"), nullptr);
    EXPECT_EQ(*seen[0].header("Content-Length"), std::to_string(body.size()));
  }
  EXPECT_EQ(seen[0].header("Expect"), nullptr) << "no 100-continue round trip";
}

const std::string kLongBody(5000, 'x');  // long enough that curl would otherwise ask to continue

// Giving curl a body normally turns the request into a POST, so the GET with "{}" checks that the
// method asked for still wins. PUT without a body checks that it stays a PUT and does not wait for
// data to send.
INSTANTIATE_TEST_SUITE_P(
    Methods, HttpMethods,
    testing::Values(MethodCase{HttpMethod::Get, std::nullopt, "GET", 200},
                    MethodCase{HttpMethod::Get, std::string("{}"), "GET", 200},
                    MethodCase{HttpMethod::Post, std::string(R"({"name":"a b","n":1})"), "POST", 201},
                    MethodCase{HttpMethod::Post, kLongBody, "POST", 201},
                    MethodCase{HttpMethod::Put, std::string(R"({"featured":false})"), "PUT", 200},
                    MethodCase{HttpMethod::Put, std::nullopt, "PUT", 200}));

TEST(Http, ErrorStatusIsAReplyNotATransportFailure) {
  TestHttpServer server([](const ServerRequest&) {
    return ServerReply{404, {}, R"({"code":101,"error":"Object not found."})"};
  });
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::optional<HttpResponse> got;
  client.request(req(HttpMethod::Get, server.url("/missing")), owner,
                 [&](const HttpResponse& r) { got = r; });
  pump(client);
  ASSERT_TRUE(got);
  // transportOk() says only that an exchange took place, so callers must look at the status as
  // well to know whether a request succeeded.
  EXPECT_TRUE(got->transportOk());
  EXPECT_EQ(got->status, 404);
  EXPECT_EQ(got->body, R"({"code":101,"error":"Object not found."})");
}

// gzip of `n` zero bytes, as a server that compresses its replies sends it.
std::string gzipZeros(std::size_t n) {
  // Zeroing the struct leaves the allocator hooks null, which makes zlib use its own.
  z_stream z{};
  // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of its
  // own.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::string zeros(n, '\0');
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
  // the stream. That is why Z_STREAM_END is expected below rather than a loop.
  std::string out(deflateBound(&z, n), '\0');
  // next_in is not const in zlib's default interface; the input is only read.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  z.avail_in = static_cast<uInt>(n);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer from the worst case to the bytes really written; the rest would be sent as
  // junk after the stream.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The cap holds for what the reply decodes to, and a reply within it arrives whole.
TEST(Http, RepliesOverTheCapFailAsTheyArrive) {
  constexpr std::size_t kMiB = 1u << 20;
  // bytes is the size after decoding and cap the limit set on the request.
  struct Case {
    const char* what;
    std::size_t bytes;
    bool gzip;
    std::size_t cap;
    bool arrives;
  };
  // Deflate shrinks zeros about a thousandfold, so 64 MiB travel as roughly 64 KiB, far below the
  // 1 MiB cap. That case can fail only if the decoded bytes are counted.
  const Case cases[] = {
      {"plain, within", kMiB / 2, false, kMiB, true},
      {"plain, over", 2 * kMiB, false, kMiB, false},
      {"gzip, within", kMiB / 2, true, kMiB, true},
      {"gzip, small on the wire but over once decoded", 64 * kMiB, true, kMiB, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = c.gzip ? gzipZeros(c.bytes) : std::string(c.bytes, '\0');
    // The handler reads body and c by reference, and both are declared before the server and so
    // outlive it.
    TestHttpServer server([&](const ServerRequest&) {
      ServerReply r{200, {}, body};
      // Without this header the client would take the compressed bytes for the body itself.
      if (c.gzip) r.headers = {{"Content-Encoding", "gzip"}};
      return r;
    });
    HttpClient client(engine::makeCurlTransport());
    Owner owner;
    std::optional<HttpResponse> got;
    HttpRequest r = req(HttpMethod::Get, server.url("/big"));
    r.maxReplyBytes = c.cap;
    client.request(r, owner, [&](const HttpResponse& reply) { got = reply; });
    pump(client);
    ASSERT_TRUE(got);
    if (c.arrives) {
      EXPECT_TRUE(got->transportOk()) << got->error;
      // The size matches the decoded length, so the gzip reply was unpacked before it was handed
      // over.
      EXPECT_EQ(got->body.size(), c.bytes);
    } else {
      EXPECT_FALSE(got->transportOk());
      EXPECT_NE(got->error.find("reply larger than"), std::string::npos) << got->error;
      // What came in before the cap was reached is not handed on, so a cut reply cannot be taken
      // for a whole one.
      EXPECT_TRUE(got->body.empty());
    }
  }
}

TEST(Http, TimeoutReportsATransportError) {
  TestHttpServer server([](const ServerRequest&) {
    ServerReply r;
    r.body = "late";
    r.delay = 3000ms;
    return r;
  });
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  HttpRequest slow = req(HttpMethod::Get, server.url("/slow"));
  // Far below the server's 3000 ms delay, so the client gives up first by a wide margin.
  slow.timeoutMs = 200;
  std::optional<HttpResponse> got;
  client.request(slow, owner, [&](const HttpResponse& r) { got = r; });
  pump(client);
  ASSERT_TRUE(got);
  // The reply would have come with a body: an error and none mean the timeout ended it.
  EXPECT_FALSE(got->transportOk());
  EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
  // Status 0 stands for no HTTP status received.
  EXPECT_EQ(got->status, 0);
  EXPECT_TRUE(got->body.empty());
}

TEST(Http, RefusedConnectionReportsATransportError) {
  int port;
  { TestHttpServer gone([](const ServerRequest&) { return ServerReply{}; }); port = gone.port(); }
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::optional<HttpResponse> got;
  client.request(req(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(port) + "/"), owner,
                 [&](const HttpResponse& r) { got = r; });
  pump(client);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->transportOk());
  EXPECT_EQ(got->status, 0);
}

TEST(Http, OnlyHttpAndHttpsAreSpoken) {
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::optional<HttpResponse> got;
  // curl can read local files through this scheme, so the client has to rule it out. The refusal
  // arrives through the callback like any other failure.
  client.request(req(HttpMethod::Get, "file:///etc/hostname"), owner,
                 [&](const HttpResponse& r) { got = r; });
  pump(client);
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->transportOk());
  EXPECT_TRUE(got->body.empty());
}

TEST(Http, ReplyAfterItsOwnerIsGoneRunsNothing) {
  TestHttpServer server([](const ServerRequest&) {
    ServerReply r;
    r.body = "hello";
    // Long enough that both requests should still be in flight when their owners end.
    r.delay = 100ms;
    return r;
  });
  HttpClient client(engine::makeCurlTransport());
  int ran = 0;
  {
    Owner screen;
    client.request(req(HttpMethod::Get, server.url("/a")), screen, [&](const HttpResponse&) { ++ran; });
    Owner released;
    client.request(req(HttpMethod::Get, server.url("/b")), released, [&](const HttpResponse&) { ++ran; });
    // The second way for an owner to end: released by hand while the object still exists. It must
    // silence the callback just as destruction does.
    released.release();
    client.poll();
  }  // `screen` destroyed with its request in flight
  // The end of an owner does not cancel the exchange; both requests count as pending until their
  // replies have been polled.
  EXPECT_EQ(client.pending(), 2u);
  pump(client);
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(server.requests().size(), 2u) << "the exchanges still completed";
}

TEST(Http, ConcurrentRepliesArriveInAnyOrderEachToItsOwnCallback) {
  TestHttpServer server([](const ServerRequest& r) {
    ServerReply out;
    out.body = r.target;
    out.delay = r.target == "/slow" ? 300ms : 0ms;
    return out;
  });
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::vector<std::string> order;
  for (const char* path : {"/slow", "/fast"})
    client.request(req(HttpMethod::Get, server.url(path)), owner,
                   [&order](const HttpResponse& r) { order.push_back(r.body); });
  pump(client);
  // /slow was asked for first. Requests sent one after another would give the opposite order, so
  // this also shows that they overlap.
  EXPECT_EQ(order, (std::vector<std::string>{"/fast", "/slow"}));
}

// What a headless frame does before it begins: wait until every reply is in, then one poll
// hands them all over, the slow and the failed alike.
TEST(Http, AwaitRepliesWaitsForEveryExchangeAndLeavesTheHandingOverToPoll) {
  TestHttpServer server([](const ServerRequest& r) {
    ServerReply out;
    out.body = r.target;
    out.delay = r.target == "/slow" ? 300ms : 0ms;
    return out;
  });
  int refused;
  {
    TestHttpServer gone([](const ServerRequest&) { return ServerReply{}; });
    // The port is noted while the server lives, and the block then closes it, so the third request
    // below is refused.
    refused = gone.port();
  }
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::vector<std::string> got;
  auto keep = [&got](const HttpResponse& r) { got.push_back(r.transportOk() ? r.body : "failed"); };
  client.request(req(HttpMethod::Get, server.url("/slow")), owner, keep);
  client.request(req(HttpMethod::Get, server.url("/fast")), owner, keep);
  client.request(req(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(refused) + "/"), owner,
                 keep);
  client.request(req(HttpMethod::Get, "file:///etc/hostname"), owner, keep);  // never started
  client.awaitReplies();
  EXPECT_TRUE(got.empty()) << "replies wait for poll";
  // The request that never started is counted too, since its failure still has to be delivered.
  EXPECT_EQ(client.pending(), 4u);
  client.poll();
  // The order of arrival is not part of the promise here. A slash sorts before letters, which puts
  // the two paths ahead of the failures.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"/fast", "/slow", "failed", "failed"}));
  EXPECT_EQ(client.pending(), 0u);
  client.awaitReplies();  // nothing owed: returns at once
}

TEST(Http, CallbackMayStartTheNextRequest) {
  TestHttpServer server(echo);
  HttpClient client(engine::makeCurlTransport());
  Owner owner;
  std::vector<long> statuses;
  client.request(req(HttpMethod::Get, server.url("/first")), owner, [&](const HttpResponse& r) {
    statuses.push_back(r.status);
    HttpRequest next = req(HttpMethod::Post, server.url("/second"));
    next.body = "{}";
    // The client must allow new requests while poll is delivering replies. This one is picked up
    // by a later round of pump().
    client.request(next, owner, [&](const HttpResponse& r2) { statuses.push_back(r2.status); });
  });
  pump(client);
  EXPECT_EQ(statuses, (std::vector<long>{200, 201}));
}

TEST(Http, ProcessClientCanRunOnAFakeTransport) {
  support::FakeHttpTransport fake;
  // Taken before the move below; the state is shared with the transport, so the test can still
  // read calls and answer them once the client owns it.
  auto state = fake.state();
  engine::setHttpTransport(std::make_unique<support::FakeHttpTransport>(std::move(fake)));

  Owner owner;
  std::vector<std::string> got;
  engine::httpRequest(req(HttpMethod::Put, "https://example.invalid/1/classes/X/abc"), owner,
                      [&](const HttpResponse& r) { got.push_back(std::to_string(r.status) + r.body); });
  engine::httpRequest(req(HttpMethod::Get, "https://example.invalid/1/x"), owner,
                      [&](const HttpResponse& r) { got.push_back(r.error); });
  ASSERT_EQ(state->calls.size(), 2u);
  EXPECT_EQ(state->calls[0].request.method, HttpMethod::Put);
  EXPECT_EQ(state->calls[0].request.url, "https://example.invalid/1/classes/X/abc");

  engine::awaitHttpReplies();  // a test's transport owes nothing until told: no wait
  EXPECT_TRUE(got.empty());
  // Answered in reverse order: replies come out in the order they were answered, not asked, which
  // puts "no route" first below. Answering alone runs no callback; that takes the poll.
  support::answer(*state, 1, support::transportFailure("no route"));
  support::answer(*state, 0, support::reply(200, "{}"));
  EXPECT_TRUE(got.empty());
  engine::pollHttp();
  EXPECT_EQ(got, (std::vector<std::string>{"no route", "200{}"}));
  EXPECT_EQ(engine::http().pending(), 0u);

  // A reply owed by a replaced transport never arrives.
  engine::httpRequest(req(HttpMethod::Get, "https://example.invalid/late"), owner,
                      [&](const HttpResponse&) { got.push_back("late"); });
  support::answer(*state, 2, support::reply(200, ""));
  // Replacing the transport drops the answer that was waiting in the old one. It also puts the
  // real transport back for whatever uses the process-wide client next.
  engine::setHttpTransport(engine::makeCurlTransport());
  engine::pollHttp();
  EXPECT_EQ(got.size(), 2u);
}

TEST(Http, PercentEncodeKeepsOnlyUnreservedCharacters) {
  struct Case { const char* in; const char* out; };
  // A space becomes %20 and never a plus sign, and a literal plus is encoded. Text beyond ASCII is
  // encoded byte by byte, so the two UTF-8 bytes of é give two escapes.
  for (auto c : {Case{"name,author", "name%2Cauthor"}, Case{"-createdAt", "-createdAt"},
                 Case{R"({"objectId":"a1"})", "%7B%22objectId%22%3A%22a1%22%7D"},
                 Case{"a b+c/~_.", "a%20b%2Bc%2F~_."}, Case{"\xc3\xa9", "%C3%A9"}})
    EXPECT_EQ(engine::percentEncode(c.in), c.out) << c.in;
}

}  // namespace
