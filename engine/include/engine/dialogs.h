#pragma once
// Dialogs drawn in the game, never blocking the frame loop: alerts on an overlay above
// everything, and single-line text fields fed by SDL's text input.
#include <engine/display.h>
#include <engine/runtime.h>
#include <engine/widgets.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The group alerts live in, kept on top of the stage while one shows. Made on first use.
GroupRef dialogLayer();

// ---- alert ----------------------------------------------------------------------------------

class Alert : public Group {
 public:
  std::shared_ptr<Shape> overlay, box;
  std::shared_ptr<Text> title, message;
  std::vector<std::shared_ptr<Button>> buttons;  // left to right; the first is index 1

  // Closes the alert without calling back.
  void dismiss();
  bool open() const { return !done_ && !removed(); }

 private:
  friend std::shared_ptr<Alert> showAlert(const std::string&, const std::string&,
                                          std::vector<std::string>, std::function<void(int)>);
  void choose(int index);
  std::function<void(int)> onComplete_;
  bool done_ = false;
  Subscription keys_, keepOnTop_;
};

// Shows an alert with a title, a message and one to three buttons ("OK" when none is given;
// buttons past the third are dropped). While it shows, it takes every touch that begins outside
// it and every key of the keyboard. A press calls `onComplete` once with the button's index
// (1 for the first) after the alert has closed.
std::shared_ptr<Alert> showAlert(const std::string& title, const std::string& message,
                                 std::vector<std::string> buttons,
                                 std::function<void(int index)> onComplete = {});

// Alerts now showing, oldest first.
std::vector<std::shared_ptr<Alert>> openAlerts();

// ---- UTF-8 ----------------------------------------------------------------------------------

// The longest prefix of `s` of at most `maxBytes` bytes that ends on a character boundary.
std::string utf8Truncate(const std::string& s, std::size_t maxBytes);
// `s` with every byte that is not part of a well-formed UTF-8 character left out.
std::string utf8Sanitize(const std::string& s);
bool utf8Valid(const std::string& s);

// ---- text field -----------------------------------------------------------------------------

struct TextFieldOptions {
  float x = 0, y = 0;
  std::optional<float> left, top;
  float width = 180, height = 30;
  std::string font;
  float fontSize = 16;
  std::string text, hint;
  std::size_t maxBytes = 0;  // 0: no limit; never cuts inside a character
  Color textColor{0, 0, 0, 1}, hintColor{0.6f, 0.6f, 0.6f, 1};
  Color background{1, 1, 1, 1}, border{0.6f, 0.6f, 0.6f, 1};

  // onEditing: the text changed while editing. onSubmit: the player pressed Enter (done); the
  // editing ends. onCancel: the player pressed Escape; the text goes back to what it was when
  // the editing began, and the editing ends.
  std::function<void(const std::string& text)> onEditing, onSubmit;
  std::function<void()> onCancel;
};

// A single-line field. A tap on it starts the editing (SDL text input); a touch that begins
// elsewhere, Enter or Escape ends it. While editing it takes the keyboard from the game.
class TextField : public Group {
 public:
  std::shared_ptr<Shape> face, cursor;
  std::shared_ptr<Text> label;  // the text, or the hint when empty

  const std::string& text() const { return text_; }
  // Replaces the text (made valid UTF-8, cut to maxBytes); the cursor goes to the end.
  void setText(const std::string& text);
  std::size_t cursorByte() const { return cursor_; }
  const std::string& composition() const { return composition_; }

  void beginEditing();
  void endEditing();
  bool editing() const { return editing_; }

  // Raw SDL events while editing: text input and editing, and the keys.
  bool handleSdl(const SDL_Event& e);

  TextFieldOptions options;

 protected:
  void onRemoved() override;

 private:
  friend std::shared_ptr<TextField> newTextField(Group*, const TextFieldOptions&);
  bool handleTouch(const TouchEvent& e);
  void insert(const std::string& s);
  void changed();
  void redraw();
  void blink();

  std::string text_, composition_, textAtStart_;
  std::size_t cursor_ = 0;
  bool editing_ = false;
  bool tapping_ = false;
  double blinkStart_ = 0;
  Subscription sdl_, outside_, frame_;
};

std::shared_ptr<TextField> newTextField(Group* parent, const TextFieldOptions& options);

// The field now being edited, if any.
TextField* editingTextField();

}  // namespace engine
