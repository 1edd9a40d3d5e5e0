/*
 * Implements a single-line text field with its own drawing, cursor and key handling, fed by SDL
 * text input. A tap inside starts editing, which registers listeners for SDL events, outside
 * touches and frames; ending it removes them. One field edits at a time, tracked by a shared weak
 * pointer. Edits change the text and a byte-offset cursor, then redraw, while text still being
 * composed is kept apart until the input method commits it.
 */
#include "dialogs/utf8.h"

#include <engine/dialogs.h>
#include <engine/render.h>
#include <engine/time.h>
#include <engine/window.h>

#include <SDL_clipboard.h>
#include <SDL_events.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPad = 4;
constexpr double kBlinkMs = 500;

// Weak, so being the active field doesn't keep a field alive.
std::weak_ptr<TextField>& activeField() {
  static std::weak_ptr<TextField> f;
  return f;
}

// Control characters have no place in a single line.
std::string printable(const std::string& s) {
  std::string out;
  for (char c : utf8Sanitize(s)) {
    // Char may be signed, and without the cast the bytes of multi-byte characters would compare
    // below 0x20 and be dropped. "a\tb" becomes "ab", while accented letters stay.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) out += c;
  }
  return out;
}

// Each object below the root must be visible with alpha above zero, and the root itself must be
// the stage. A hidden ancestor therefore hides the field too.
bool shownOnStage(const DisplayObject& o) {
  const DisplayObject* p = &o;
  for (; p->parent() != nullptr; p = p->parent())
    if (!p->isVisible || p->alpha <= 0) return false;
  return p == &stage() && !o.removed();
}

float measure(const TextField& f, const std::string& s) {
  if (s.empty()) return 0;
  Text t;
  t.font = f.options.font;
  t.fontSize = f.options.fontSize;
  t.text = s;
  layoutText(t);
  return t.measuredWidth;
}

}  // namespace

TextField* editingTextField() {
  const auto f = activeField().lock();
  return f && f->editing() ? f.get() : nullptr;
}

std::shared_ptr<TextField> newTextField(Group* parent, const TextFieldOptions& o) {
  auto f = std::make_shared<TextField>();
  f->options = o;
  const float w = o.width, h = o.height;
  // A given left or top edge wins over the centre: left 10 with width 100 puts x at 60.
  f->x = o.left ? *o.left + w / 2 : o.x;
  f->y = o.top ? *o.top + h / 2 : o.y;
  f->clip = true;  // long text scrolls inside the box
  f->clipX = -w / 2;
  f->clipY = -h / 2;
  f->clipW = w;
  f->clipH = h;
  f->face = newRect(f.get(), 0, 0, w, h);
  f->face->fill = Paint::solid(o.background);
  f->face->stroke = Paint::solid(o.border);
  f->face->strokeWidth = 1;
  f->face->isHitTestable = true;
  TextOptions to;
  to.font = o.font;
  to.fontSize = o.fontSize;
  f->label = newText(f.get(), to);
  // Anchored at its left edge, so the label's x is where the text starts, as the scrolling in
  // redraw assumes.
  f->label->anchorX = 0;
  f->cursor = newRect(f.get(), 0, 0, 1.5f, o.fontSize * 1.1f);
  f->cursor->fill = Paint::solid(o.textColor);
  f->cursor->isVisible = false;
  std::weak_ptr<TextField> weak = f;
  f->face->onTouch = [weak](const TouchEvent& e) {
    const auto self = weak.lock();
    return self && self->handleTouch(e);
  };
  f->setText(o.text);
  if (parent != nullptr) parent->insert(f);
  return f;
}

// Replaces the whole text and puts the cursor at its end. The onEditing callback isn't called, as
// it reports only edits made through the field.
void TextField::setText(const std::string& text) {
  text_ = printable(text);
  if (options.maxBytes > 0) text_ = utf8Truncate(text_, options.maxBytes);
  cursor_ = text_.size();
  composition_.clear();
  redraw();
}

bool TextField::handleTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      tapping_ = true;
      setFocus(face, e.id);
      return true;
    case TouchPhase::Moved:
      return true;
    case TouchPhase::Ended: {
      const bool wasTapping = tapping_;
      tapping_ = false;
      const auto b = face->contentBounds();
      // Editing starts on release, and only if the finger is still over the box.
      if (wasTapping && e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax) {
        beginEditing();
        cursor_ = text_.size();
        redraw();
      }
      return true;
    }
    case TouchPhase::Cancelled:
      tapping_ = false;
      return true;
  }
  return true;
}

void TextField::beginEditing() {
  if (editing_ || removed()) return;
  // The other field must finish before the active pointer changes: it stops SDL text input only
  // while it is still the active one.
  if (TextField* other = editingTextField()) other->endEditing();
  activeField() = std::static_pointer_cast<TextField>(shared_from_this());
  editing_ = true;
  // Kept so that Escape can restore it.
  textAtStart_ = text_;
  composition_.clear();
  blinkStart_ = now();
  std::weak_ptr<TextField> weak = activeField();
  sdl_ = addSdlEventListener(life(), [weak](const SDL_Event& e) {
    const auto self = weak.lock();
    return self && self->handleSdl(e);
  });
  // A touch that begins anywhere else ends the editing.
  outside_ = addTouchListener(life(), [weak](const TouchEvent& e) {
    const auto self = weak.lock();
    if (!self || e.phase != TouchPhase::Began) return false;
    const auto b = self->face->contentBounds();
    if (e.x < b.xMin || e.x > b.xMax || e.y < b.yMin || e.y > b.yMax) self->endEditing();
    // Not claimed, so the same touch still reaches whatever it landed on.
    return false;
  });
  frame_ = addFrameListener(life(), [weak] {
    if (const auto self = weak.lock()) self->blink();
  });
  // The platform's keyboard (on phones) and its input method, placed under the field.
  const Viewport v = viewport();
  const auto b = face->contentBounds();
  // Converts content units to window coordinates: with origin -20 and scale 2, an edge at 30 lands
  // at 100.
  SDL_Rect r{static_cast<int>((b.xMin - v.originX) * v.scale),
             static_cast<int>((b.yMin - v.originY) * v.scale),
             static_cast<int>((b.xMax - b.xMin) * v.scale),
             static_cast<int>((b.yMax - b.yMin) * v.scale)};
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
  redraw();
}

// The flag is cleared first, so a repeated call, such as removal after submitting, returns at
// once.
void TextField::endEditing() {
  if (!editing_) return;
  editing_ = false;
  composition_.clear();
  sdl_.remove();
  outside_.remove();
  frame_.remove();
  if (activeField().lock().get() == this) {
    activeField().reset();
    SDL_StopTextInput();
  }
  redraw();
}

void TextField::onRemoved() {
  endEditing();
  Group::onRemoved();
}

void TextField::insert(const std::string& s) {
  std::string add = printable(s);
  if (options.maxBytes > 0) {
    // The limit is in bytes, not characters: with a maximum of 10 and 8 held, 2 remain. A text
    // already at the limit leaves no room, and a maximum of 0 means no limit.
    const std::size_t room = options.maxBytes > text_.size() ? options.maxBytes - text_.size() : 0;
    add = utf8Truncate(add, room);
  }
  if (add.empty()) return;
  text_.insert(cursor_, add);
  cursor_ += add.size();
  changed();
}

void TextField::changed() {
  blinkStart_ = now();
  redraw();
  if (options.onEditing) {
    // The callback may remove the field, so a reference is held while it runs.
    const auto keep = shared_from_this();
    options.onEditing(text_);
  }
}

bool TextField::handleSdl(const SDL_Event& e) {
  if (!editing_) return false;
  if (!shownOnStage(*this)) {  // hidden or taken off the stage while editing
    endEditing();
    return false;
  }
  // Submit, cancel and edit callbacks can drop the last outside reference; this one lasts until
  // the handler returns.
  const auto keep = shared_from_this();
  switch (e.type) {
    case SDL_TEXTINPUT:
      composition_.clear();
      insert(e.text.text);
      // Needed even after insert, which returns without redrawing when nothing fits and would
      // leave the old composition on screen.
      redraw();
      return true;
    case SDL_TEXTEDITING:
      composition_ = utf8Sanitize(e.edit.text);
      redraw();
      return true;
    case SDL_KEYUP:
      return true;
    case SDL_KEYDOWN:
      break;
    default:
      return false;
  }
  if (!composition_.empty()) return true;  // the input method owns the keys while composing
  const SDL_Keycode key = e.key.keysym.sym;
  const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key) {
    case SDLK_BACKSPACE:
      if (cursor_ > 0) {
        // Steps back a whole character, so a multi-byte one is erased in full.
        const std::size_t start = dialogs_detail::previousChar(text_, cursor_);
        text_.erase(start, cursor_ - start);
        cursor_ = start;
        changed();
      }
      break;
    case SDLK_DELETE:
      if (cursor_ < text_.size()) {
        // At least one byte goes, so the key still has an effect if the length comes back as 0.
        text_.erase(cursor_, std::max<std::size_t>(1, dialogs_detail::charLength(text_, cursor_)));
        changed();
      }
      break;
    case SDLK_LEFT:
      cursor_ = dialogs_detail::previousChar(text_, cursor_);
      blinkStart_ = now();
      redraw();
      break;
    case SDLK_RIGHT:
      if (cursor_ < text_.size())
        cursor_ += std::max<std::size_t>(1, dialogs_detail::charLength(text_, cursor_));
      blinkStart_ = now();
      redraw();
      break;
    case SDLK_HOME:
      cursor_ = 0;
      redraw();
      break;
    case SDLK_END:
      cursor_ = text_.size();
      redraw();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      // Editing ends before the callback, which can then start editing another field.
      endEditing();
      if (options.onSubmit) options.onSubmit(text_);
      break;
    }
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: {
      // Restored before editing ends, because ending redraws the field.
      text_ = textAtStart_;
      cursor_ = text_.size();
      endEditing();
      if (options.onCancel) options.onCancel();
      break;
    }
    case SDLK_v:
      if (ctrl && SDL_HasClipboardText()) {
        char* clip = SDL_GetClipboardText();
        if (clip != nullptr) {
          // Pasting goes through insert, so line breaks are dropped and the byte limit holds. SDL
          // allocated the copy, so SDL_free releases it.
          insert(clip);
          SDL_free(clip);
        }
      }
      break;
    default:
      break;
  }
  return true;
}

void TextField::blink() {
  if (!editing_) return;
  if (!shownOnStage(*this)) {
    endEditing();
    return;
  }
  // Phase 0 covers the first 500 ms and shows the cursor, phase 1 hides it. Edits and arrow keys
  // restart the count, keeping the cursor visible while it moves.
  const long phase = static_cast<long>(std::floor((now() - blinkStart_) / kBlinkMs));
  cursor->isVisible = phase % 2 == 0;
}

void TextField::redraw() {
  const float w = options.width;
  const std::string shown =
      text_.substr(0, cursor_) + composition_ + text_.substr(cursor_);
  const bool hint = shown.empty();
  label->text = hint ? options.hint : shown;
  label->fill = Paint::solid(hint ? options.hintColor : options.textColor);
  // Keep the cursor inside the box: the text slides left when it grows past the right edge.
  const float before = measure(*this, text_.substr(0, cursor_) + composition_);
  const float inner = w - 2 * kPad;
  // With width 100 the inner width is 92. If 120 units precede the cursor, the shift is 28: the
  // label starts at -74 and the cursor stands at 46, just inside the right padding.
  const float shift = std::max(0.0f, before - inner);
  label->x = -w / 2 + kPad - shift;
  label->y = 0;
  cursor->x = -w / 2 + kPad + before - shift;
  cursor->y = 0;
  cursor->isVisible = editing_;
}

}  // namespace engine
