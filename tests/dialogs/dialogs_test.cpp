/*
 * Plays a user against the engine's dialogs and text fields on a running stage, and checks the
 * UTF-8 helpers they need on their own. Touches are posted and delivered by a tick, while keys and
 * text go in as SDL events at once. Alerts, fields and key listeners compete for the same input,
 * so many tests send one input twice, with a dialog or field active and then without, and compare
 * who received it. Which field is being edited and which alerts are open is state shared by the
 * whole engine, not held by one object.
 */
#include <engine/dialogs.h>

#include "support/runtime_fixture.h"

#include <SDL_events.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

class Dialogs : public testsupport::RuntimeTest {
 protected:
  // Press and release each get a tick of their own, so the press has been handled before the
  // release arrives.
  static void tap(float x, float y, long id = 1) {
    postTouch(TouchPhase::Began, id, x, y);
    tick();
    postTouch(TouchPhase::Ended, id, x, y);
    tick();
  }
  // Taps the centre of a display object.
  static void tapOn(const DisplayObject& o) {
    const auto b = o.contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  }
  static void feed(const SDL_Event& e) {
    feedSdlEvent(e, [](float x, float y) { return Vec2{x, y}; });
  }
  static void type(const std::string& s) {
    // strncpy adds no terminator when the text fills its limit. The zeroed event and the byte held
    // back keep the string terminated; longer text is cut without notice.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, s.c_str(), sizeof e.text.text - 1);
    feed(e);
  }
  static void compose(const std::string& s) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, s.c_str(), sizeof e.edit.text - 1);
    feed(e);
  }
  static void key(SDL_Keycode k, SDL_Scancode sc = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Nothing ticks here. A text field reacts to the key at once, but the tests with a key
    // listener call tick() before they look at what it heard.
    e.key.keysym.sym = k;
    e.key.keysym.scancode = sc;
    feed(e);
    e.type = SDL_KEYUP;
    feed(e);
  }
};

}  // namespace

// ---- alerts ---------------------------------------------------------------------------------

TEST_F(Dialogs, AlertCallsBackOnceWithTheIndexOfThePressedButton) {
  const std::vector<std::string> labels = {"Cancel", "OK", "Later"};
  // Six alerts in all (1 + 2 + 3). The index handed to the callback counts from 1 while the
  // buttons vector counts from 0, so pressing buttons[1] must report 2.
  for (std::size_t count = 1; count <= 3; ++count) {
    for (std::size_t pick = 1; pick <= count; ++pick) {
      std::vector<int> calls;
      auto a = showAlert("Delete level?", "You'll never see it again!",
                         {labels.begin(), labels.begin() + static_cast<long>(count)},
                         [&](int index) { calls.push_back(index); });
      ASSERT_EQ(a->buttons.size(), count);
      EXPECT_EQ(a->buttons[pick - 1]->getLabel(), labels[pick - 1]);
      // Held in a local because the first tap closes the alert, and the face is needed again for
      // the second tap.
      const auto button = a->buttons[pick - 1];
      tapOn(*button->face);
      EXPECT_EQ(calls, std::vector<int>{static_cast<int>(pick)}) << count << " buttons";
      EXPECT_FALSE(a->open());
      EXPECT_TRUE(openAlerts().empty());
      tapOn(*button->face);  // where the button was: nothing more
      EXPECT_EQ(calls.size(), 1u);
    }
  }
}

TEST_F(Dialogs, AlertTrapsTouchesUntilItCloses) {
  int behind = 0;
  ButtonOptions o;
  o.x = 60;  // away from the alert's box, under its overlay
  o.y = 40;
  o.width = 80;
  o.height = 40;
  o.onRelease = [&](const TouchEvent&) { ++behind; };
  newButton(&stage(), o);
  int closed = 0;
  auto a = showAlert("Error", "Could not connect to server. Check your connection and try again.",
                     {"ok"}, [&](int) { ++closed; });
  tap(60, 40);
  tap(240, 160);  // on the box itself, between its texts
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(a->open());
  tapOn(*a->buttons[0]->face);
  EXPECT_EQ(closed, 1);
  // The same point as the first tap, now counted. This shows that the earlier zero came from the
  // alert and not from a tap that missed the button.
  tap(60, 40);
  EXPECT_EQ(behind, 1);
}

TEST_F(Dialogs, AlertTakesTheKeyboardWhileItShows) {
  std::vector<std::string> keys;
  Owner owner;
  addKeyListener(owner.life(), [&](const KeyEvent& k) {
    if (k.phase == KeyPhase::Down) keys.push_back(k.name);
    return false;
  });
  auto a = showAlert("Locked", "Play Standard Levels and get 9 coins to unlock Player Levels!",
                     {"Ok"});
  key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  tick();
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(a->open());
  tapOn(*a->buttons[0]->face);
  key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  tick();
  // One entry, not two: the press made under the alert was swallowed, not kept for later.
  EXPECT_EQ(keys, std::vector<std::string>{"escape"});
}

TEST_F(Dialogs, AlertButtonsAreOneToThree) {
  // An empty list of labels still gives a button, so the player is not left with an alert that has
  // nothing to press.
  auto none = showAlert("Game Center Offline", "Check your connection.", {});
  ASSERT_EQ(none->buttons.size(), 1u);
  EXPECT_EQ(none->buttons[0]->getLabel(), "OK");
  auto many = showAlert("t", "m", {"a", "b", "c", "d"});
  EXPECT_EQ(many->buttons.size(), 3u);
  EXPECT_EQ(openAlerts().size(), 2u);
  // The newest sits on top and answers first.
  int second = 0;
  // With this one gone, the next alert lies directly over the first, which must stay open when the
  // upper one is answered.
  many->dismiss();
  auto again = showAlert("t", "m", {"x"}, [&](int i) { second = i; });
  tapOn(*again->buttons[0]->face);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(none->open());
}

TEST_F(Dialogs, AlertStaysAboveLayersMadeAfterIt) {
  auto a = showAlert("WARP!!", "to level 12", {"OK"});
  auto scene = newGroup(&stage());  // a scene or layer inserted later
  // The order is checked only after a frame, so the test does not promise that the layer is on top
  // immediately after an insert.
  tick();
  EXPECT_EQ(stage().children().back(), dialogLayer());
  EXPECT_EQ(a->parent(), dialogLayer().get());
}

TEST_F(Dialogs, AlertCallbackMayOpenAnotherAlert) {
  std::vector<int> order;
  showAlert("Update required", "This level was created with a newer version!", {"OK"},
            [&](int i) {
              // The second alert adds 10 to its index to tell the two apart: OK gives 1, then B
              // gives 10 + 2 = 12.
              order.push_back(i);
              showAlert("next", "", {"A", "B"}, [&](int j) { order.push_back(10 + j); });
            });
  tapOn(*openAlerts().front()->buttons[0]->face);
  // The first alert must be off the list although its own callback added the next one.
  ASSERT_EQ(openAlerts().size(), 1u);
  tapOn(*openAlerts().front()->buttons[1]->face);
  EXPECT_EQ(order, (std::vector<int>{1, 12}));
}

// ---- UTF-8 ----------------------------------------------------------------------------------

TEST(Utf8, TruncateNeverSplitsACharacter) {
  // The limit counts bytes, and a character that would cross it is dropped whole, so the result
  // can be shorter than the limit: two three-byte characters cut at 5 leave 3 bytes.
  struct Case {
    std::string in;
    std::size_t max;
    std::string out;
  } cases[] = {
      {"hello", 3, "hel"},
      {"h\xC3\xA9llo", 2, "h"},                      // é is two bytes
      {"h\xC3\xA9llo", 3, "h\xC3\xA9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 5, "\xE6\x97\xA5"},  // 日本
      {"ab\xF0\x9F\x98\x80", 5, "ab"},                  // an emoji is four
      {"ab\xF0\x9F\x98\x80", 6, "ab\xF0\x9F\x98\x80"},
      {"", 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8Truncate(c.in, c.max), c.out) << c.in << " / " << c.max;
    EXPECT_TRUE(utf8Valid(utf8Truncate(c.in, c.max)));
  }
}

TEST(Utf8, SanitizeDropsMalformedBytes) {
  // The literal is split because a hex escape takes in every hex digit after it, and b is one. The
  // last byte opens a two-byte character that never gets its second byte.
  EXPECT_EQ(utf8Sanitize("a\xFF" "b\xC3"), "ab");
  EXPECT_EQ(utf8Sanitize("\xC0\xAF"), "");  // overlong slash
  EXPECT_EQ(utf8Sanitize("\xED\xA0\x80z"), "z");  // a surrogate
  EXPECT_FALSE(utf8Valid("\xE6\x97"));
  EXPECT_TRUE(utf8Valid("\xE6\x97\xA5"));
}

// ---- text field -----------------------------------------------------------------------------

namespace {

// A limit of 0 means no limit: the test of whole characters types six bytes into such a field and
// keeps them.
std::shared_ptr<TextField> nameField(std::size_t maxBytes = 12) {
  TextFieldOptions o;
  o.x = 240;
  o.y = 100;
  o.width = 90;
  o.height = 30;
  o.hint = "UNTITLED";
  o.maxBytes = maxBytes;
  return newTextField(&stage(), o);
}

}  // namespace

TEST_F(Dialogs, TextFieldKeepsWithinItsByteLimitAndStaysValid) {
  // Each string in typed is one text event. A character that does not fit is skipped without
  // closing the field to later ones: after 11 bytes a three-byte character is refused, yet z still
  // fits as the twelfth. A long paste keeps the leading characters that fit, here four of five,
  // and line breaks are dropped.
  struct Case {
    std::vector<std::string> typed;
    std::string result;
  } cases[] = {
      {{"abcdefghij", "\xC3\xA9"}, "abcdefghij\xC3\xA9"},            // 12 bytes exactly
      {{"abcdefghijk", "\xC3\xA9"}, "abcdefghijk"},                   // 13 would split
      {{"abcdefghijk", "\xE6\x97\xA5", "z"}, "abcdefghijkz"},
      {{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5\xE6\x9C\xAC"},  // 15 bytes pasted
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5"},
      {{"abcdefghi", "\xF0\x9F\x98\x80"}, "abcdefghi"},               // 9 + 4
      {{"line\none"}, "lineone"},
  };
  for (const Case& c : cases) {
    auto f = nameField();
    tapOn(*f->face);
    ASSERT_TRUE(f->editing());
    for (const std::string& s : c.typed) type(s);
    EXPECT_EQ(f->text(), c.result);
    EXPECT_LE(f->text().size(), 12u);
    EXPECT_TRUE(utf8Valid(f->text()));
    // The field is removed in the middle of editing, and the engine must forget it then, or the
    // shared editing field would still name a removed object.
    f->removeSelf();
    EXPECT_EQ(editingTextField(), nullptr);
  }
}

TEST_F(Dialogs, TextFieldEditsByWholeCharacters) {
  auto f = nameField(0);
  std::vector<std::string> edits;
  f->options.onEditing = [&](const std::string& t) { edits.push_back(t); };
  tapOn(*f->face);
  type("a\xC3\xA9\xE6\x97\xA5");  // a é 日
  // The text is 1 + 2 + 3 bytes with the cursor at 6. One step left passes the whole last
  // character and lands on 3, so backspace then takes both bytes of é.
  key(SDLK_LEFT);
  EXPECT_EQ(f->cursorByte(), 3u);
  key(SDLK_BACKSPACE);
  EXPECT_EQ(f->text(), "a\xE6\x97\xA5");
  key(SDLK_HOME);
  key(SDLK_DELETE);
  EXPECT_EQ(f->text(), "\xE6\x97\xA5");
  key(SDLK_END);
  type("!");
  EXPECT_EQ(f->text(), "\xE6\x97\xA5!");
  // Two insertions and two deletions; moving the cursor is not reported as an edit.
  EXPECT_EQ(edits.size(), 4u);
  EXPECT_EQ(edits.back(), f->text());
}

TEST_F(Dialogs, TextFieldShowsPlaceholderAndComposition) {
  auto f = nameField();
  EXPECT_EQ(f->label->text, "UNTITLED");
  tapOn(*f->face);
  EXPECT_TRUE(f->cursor->isVisible);
  type("ab");
  // A composition appears in the label only. text() keeps to what was committed, so a caller does
  // not read characters the player is still choosing.
  compose("\xE3\x81\x8B");  // an input method composing か
  EXPECT_EQ(f->text(), "ab");
  EXPECT_EQ(f->label->text, "ab\xE3\x81\x8B");
  key(SDLK_BACKSPACE);  // belongs to the input method while composing
  EXPECT_EQ(f->text(), "ab");
  // The commit arrives as ordinary typed text and must also clear the composition, or the label
  // would show the character twice.
  type("\xE3\x81\x8B");
  EXPECT_EQ(f->text(), "ab\xE3\x81\x8B");
  EXPECT_TRUE(f->composition().empty());
}

TEST_F(Dialogs, TextFieldDoneAndCancel) {
  auto f = nameField();
  f->setText("Old");
  std::string submitted;
  int cancels = 0;
  f->options.onSubmit = [&](const std::string& t) { submitted = t; };
  f->options.onCancel = [&] { ++cancels; };

  tapOn(*f->face);
  type("er");
  key(SDLK_RETURN);
  EXPECT_EQ(submitted, "Older");
  EXPECT_FALSE(f->editing());
  EXPECT_FALSE(f->cursor->isVisible);

  // Escape goes back to the text this round of editing began with, "Older", not to the "Old" set
  // at the start.
  tapOn(*f->face);
  type(" and wiser");
  key(SDLK_ESCAPE);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(f->text(), "Older");
  EXPECT_FALSE(f->editing());
}

TEST_F(Dialogs, TextFieldTakesTheKeyboardOnlyWhileEditing) {
  std::vector<std::string> keys;
  Owner owner;
  addKeyListener(owner.life(), [&](const KeyEvent& k) {
    if (k.phase == KeyPhase::Down) keys.push_back(k.name);
    return false;
  });
  auto f = nameField();
  tapOn(*f->face);
  // A key press alone adds no character; those come from text events, which is why the field is
  // still empty at the end.
  key(SDLK_a, SDL_SCANCODE_A);
  tick();
  EXPECT_TRUE(keys.empty());
  tap(20, 300);  // elsewhere: the editing ends
  EXPECT_FALSE(f->editing());
  key(SDLK_a, SDL_SCANCODE_A);
  tick();
  EXPECT_EQ(keys, std::vector<std::string>{"a"});
  type("ignored");
  EXPECT_EQ(f->text(), "");
}

TEST_F(Dialogs, HiddenFieldStopsEditingAndOneFieldEditsAtATime) {
  auto a = nameField();
  TextFieldOptions o;
  o.x = 240;
  o.y = 200;
  auto b = newTextField(&stage(), o);
  tapOn(*a->face);
  tapOn(*b->face);
  EXPECT_FALSE(a->editing());
  EXPECT_TRUE(b->editing());
  EXPECT_EQ(editingTextField(), b.get());
  type("x");
  EXPECT_EQ(b->text(), "x");
  EXPECT_EQ(a->text(), "");
  // Hiding the field is enough to end its editing, and the text event that follows must not slip
  // in first.
  b->isVisible = false;
  type("y");
  EXPECT_FALSE(b->editing());
  EXPECT_EQ(b->text(), "x");
}

TEST_F(Dialogs, AlertEndsTheEditingBehindIt) {
  auto f = nameField();
  tapOn(*f->face);
  showAlert("Error", "", {"ok"});
  // Checked without a tick: showing the alert ends the editing at once.
  EXPECT_FALSE(f->editing());
  type("x");
  EXPECT_EQ(f->text(), "");
}
