/*
 * Feeds raw SDL events and posted events into the runtime and checks what the listeners hear.
 * Events are queued when fed or posted and delivered by a later tick, so each test registers its
 * listeners, posts, ticks and then looks. Key listeners are asked in the order they were added
 * until one returns true, while application events go to every listener. A back key nobody
 * handled, or a quit event, ends the run.
 */
#include <engine/input.h>
#include <engine/runtime.h>
#include <support/runtime_fixture.h>

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::RuntimeTest;

class Keys : public RuntimeTest {};

TEST_F(Keys, SdlKeysBecomeNamesAndDesktopCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scan;
    const char* name;
    int code;
  };
  // Letters give their upper-case code, so "a" is 65. F1 has no mapping, yet it is still
  // delivered, with an empty name and code 0.
  const std::vector<Case> cases = {
      {SDLK_LEFT, SDL_SCANCODE_LEFT, "left", 37},     {SDLK_UP, SDL_SCANCODE_UP, "up", 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, "right", 39},  {SDLK_DOWN, SDL_SCANCODE_DOWN, "down", 40},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, "space", 32},  {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "escape", 27},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, "enter", 13}, {SDLK_a, SDL_SCANCODE_A, "a", 65},
      {SDLK_z, SDL_SCANCODE_Z, "z", 90},              {SDLK_0, SDL_SCANCODE_0, "0", 48},
      {SDLK_9, SDL_SCANCODE_9, "9", 57},              {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, "back", 4},
      {SDLK_F1, SDL_SCANCODE_F1, "", 0},
  };
  Owner owner;
  std::vector<KeyEvent> got;
  addKeyListener(owner.life(), [&](const KeyEvent& k) { got.push_back(k); return true; });
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sym;
    e.key.keysym.scancode = c.scan;
    // The function maps window points to content points; keys have no position, so it passes them
    // through.
    feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
    e.key.repeat = 1;  // held keys repeat; those are not new presses
    feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
  }
  tick();
  // Each key was fed twice, the second time as a repeat, so equal sizes show that the repeats were
  // dropped. The indexing below also depends on it.
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i].name, cases[i].name);
    EXPECT_EQ(got[i].nativeKeyCode, cases[i].code) << cases[i].name;
    EXPECT_EQ(got[i].phase, KeyPhase::Down);
  }
}

TEST_F(Keys, ListenersAreAskedInOrderUntilOneHandles) {
  Owner owner;
  std::string order;
  addKeyListener(owner.life(), [&](const KeyEvent&) { order += "1"; return false; });
  addKeyListener(owner.life(), [&](const KeyEvent& k) { order += "2"; return k.name == "back"; });
  addKeyListener(owner.life(), [&](const KeyEvent&) { order += "3"; return false; });
  postKey(KeyPhase::Down, "back");
  postKey(KeyPhase::Up, "left");
  tick();
  // "back" asks 1 and 2 and stops there, giving "12"; "left" goes on to the third, giving "123".
  EXPECT_EQ(order, "12123");
  EXPECT_FALSE(exitRequested());
}

TEST_F(Keys, AnUnhandledPlatformBackKeyLeavesTheApp) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // Only the scancode is set and sym stays 0, so the back key must be recognised by its scancode
  // alone.
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
  tick();
  EXPECT_TRUE(exitRequested());
}

TEST_F(Keys, ApplicationEventsReachEveryListener) {
  Owner owner;
  std::vector<std::string> heard;
  addAppListener(owner.life(), [&](const AppEvent& e) { heard.push_back("a" + e.url); });
  addAppListener(owner.life(), [&](const AppEvent& e) {
    heard.push_back("b" + std::to_string(static_cast<int>(e.type)));
  });
  postAppEvent({AppEventType::Open, "x://y"});
  tick();
  // Both listeners hear the event in the order they were added; nothing stops it on the way as a
  // handled key would be.
  EXPECT_EQ(heard, (std::vector<std::string>{"ax://y", "b4"}));
  EXPECT_FALSE(exitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  feedSdlEvent(quit, [](float x, float y) { return Vec2{x, y}; });
  tick();
  EXPECT_EQ(heard.back(), "b3");  // the game hears the exit before the run ends
  EXPECT_TRUE(exitRequested());
}

TEST_F(Keys, EventsPostedByAHandlerWaitForTheNextFrame) {
  Owner owner;
  std::vector<long> frames;
  addKeyListener(owner.life(), [&](const KeyEvent& k) {
    frames.push_back(frameNumber());
    if (k.name == "a") postKey(KeyPhase::Down, "b");
    return true;
  });
  postKey(KeyPhase::Down, "a");
  ticks(3);
  // "a" arrives in frame 1 and posts "b", which waits until frame 2. The third tick delivers
  // nothing, so a handler that posts cannot keep one frame from ending.
  EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}
