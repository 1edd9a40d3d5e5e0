// The log front door: levels filter before the sink, the once-only form says a line once per
// area, a test's sink sees what the default sink would print, and the default sink keeps the
// game's lines on stdout and warnings on stderr.
#include <engine/display.h>
#include <engine/log.h>
#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/log_capture.h"

namespace {

using engine::LogLevel;

TEST(Log, LevelsBelowTheMinimumNeverReachTheSink) {
  struct Case {
    LogLevel minimum, said;
    bool heard;
  };
  const Case cases[] = {
      {LogLevel::Info, LogLevel::Debug, false},    {LogLevel::Info, LogLevel::Info, true},
      {LogLevel::Info, LogLevel::Error, true},     {LogLevel::Debug, LogLevel::Debug, true},
      {LogLevel::Warning, LogLevel::Info, false},  {LogLevel::Warning, LogLevel::Warning, true},
      {LogLevel::Error, LogLevel::Warning, false},
  };
  for (const Case& c : cases) {
    // A new capture for each row sets that row's minimum and starts with no lines, so counts do
    // not carry over.
    support::LogCapture log(c.minimum);
    engine::log(c.said, "test", "line");
    engine::logf(c.said, "test", "line %d", 2);
    // One line came through log and one through logf, so a heard level gives 2 and a filtered one
    // 0. A level equal to the minimum is heard.
    EXPECT_EQ(log.lines().size(), c.heard ? 2u : 0u)
        << engine::logLevelName(c.said) << " under " << engine::logLevelName(c.minimum);
  }
}

TEST(Log, RecordsCarryLevelAreaAndTheFormattedMessage) {
  support::LogCapture log;
  engine::logf(LogLevel::Warning, "audio", "cannot play %s: %d", "boom.ogg", 7);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].area, "audio");
  EXPECT_EQ(log.lines()[0].message, "cannot play boom.ogg: 7");
}

TEST(Log, OnceOnlyLinesAreSaidOncePerAreaAndMessage) {
  // The memory of said lines outlives a single test, so it is emptied first; a line said earlier
  // in the process would otherwise be held back here.
  engine::forgetLoggedOnce();
  support::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    engine::logOnce(LogLevel::Warning, "render", "image missing: a.png");
    engine::logOnce(LogLevel::Warning, "render", "image missing: b.png");
    engine::logOnce(LogLevel::Warning, "text", "image missing: a.png");
  }
  // Nine calls leave three lines, all from the first round: b.png differs by message, and the last
  // one by area. text() shows messages without their area, which is why the first and third look
  // alike.
  EXPECT_EQ(log.text(), "image missing: a.png\nimage missing: b.png\nimage missing: a.png\n");
  engine::forgetLoggedOnce();
  engine::logOnce(LogLevel::Warning, "render", "image missing: a.png");
  EXPECT_EQ(log.lines().size(), 4u) << "forgotten lines are said again";
}

TEST(Log, ACaptureRestoresTheSinkAndLevelItReplaced) {
  support::LogCapture outer;
  {
    // The inner capture has to end before the outer one, since each puts back what it found; the
    // braces see to that.
    support::LogCapture inner(LogLevel::Debug);
    engine::log(LogLevel::Debug, "test", "inner");
  }
  EXPECT_EQ(engine::logLevel(), LogLevel::Info);
  engine::log(LogLevel::Debug, "test", "dropped");
  engine::log(LogLevel::Info, "test", "outer");
  // This also shows that the line said under the inner capture did not leak into the outer one.
  EXPECT_EQ(outer.text(), "outer\n");
}

TEST(Log, TheDefaultSinkPrintsTheMessageAloneOnItsStream) {
  struct Case {
    LogLevel level;
    bool toStderr;
  };
  const Case cases[] = {{LogLevel::Debug, false},
                        {LogLevel::Info, false},
                        {LogLevel::Warning, true},
                        {LogLevel::Error, true}};
  for (const Case& c : cases) {
    // Both streams are captured for every row, so a line printed on the wrong one, or on both, is
    // caught. Reading a capture back also ends it, which lets the next row start a new one.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Called directly, so no minimum level stands between the record and the stream. The area
    // "sound" must not show up in the output.
    engine::defaultLogSink({c.level, "sound", "SOUND EVENT: win"});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.toStderr ? err : out, "SOUND EVENT: win\n") << engine::logLevelName(c.level);
    EXPECT_EQ(c.toStderr ? out : err, "") << engine::logLevelName(c.level);
  }
}

// Nothing the game does reaches Box2D's assertions; each call the guard turns away says so
// at debug level, and only there.
TEST(Log, ThePhysicsGuardLogsEachRefusedCallAtDebugLevel) {
  // The world is shared by the whole process, so it is cleared at both ends: no bodies come in
  // from an earlier test and the ball is not left for a later one.
  auto& w = engine::physics::world();
  w.clear();
  w.start();
  auto ball = engine::newCircle(nullptr, 0, 0, 5);
  auto body =
      w.addBody(ball, engine::physics::BodyType::Dynamic, engine::physics::FixtureDef::circle(5));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* call;
    // Runs twice per row, once for each capture level, so a call must be refused the second time
    // as well. The refusals come from arguments that are not finite and, for the joint, from a
    // body paired with itself.
    std::function<void()> act;
  };
  const Case cases[] = {
      {"setLinearVelocity", [&] { body->setLinearVelocity(nan, 0); }},
      {"setPosition", [&] { body->setPosition(0, INFINITY); }},
      {"applyTorque", [&] { body->applyTorque(nan); }},
      {"applyLinearImpulse", [&] { body->applyLinearImpulse(nan, 0, 0, 0); }},
      {"setGravity", [&] { w.setGravity(nan, 7); }},
      {"addJoint", [&] { w.newPivotJoint(body, body, 0, 0); }},
  };
  for (const Case& c : cases) {
    {
      support::LogCapture quiet;  // the default level hears nothing of it
      c.act();
      EXPECT_TRUE(quiet.lines().empty()) << c.call;
    }
    support::LogCapture log(LogLevel::Debug);
    c.act();
    // Stops the test when the count is wrong, because the next line reads element 0.
    ASSERT_EQ(log.from("physics").size(), 1u) << c.call;
    // rfind with position 0 can match only at the very start, so this reads as "begins with", for
    // example "setGravity refused: ".
    EXPECT_EQ(log.from("physics")[0].rfind(std::string(c.call) + " refused: ", 0), 0u)
        << log.from("physics")[0];
    EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
  }
  w.clear();
}

}  // namespace
