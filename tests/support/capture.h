/*
 * Loads PNG captures as RGBA bytes, compares them pixel by pixel, and writes PNGs, both generated
 * input images and comparison sheets. Colours read from a capture travel as Pixel values, which
 * near checks against an expected colour and difference folds into totals for two captures. A
 * capture that failed to load can still be queried: its size is 0 and its pixels read as -1, so
 * ok() is what tells a missing file from a wrong colour.
 */
#pragma once
// Reading captures back and writing test images, for tests that draw headless.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Channels are ints, not bytes, so that -1 can mark a pixel outside the image and differences can
// go below zero.
struct Pixel {
  int r, g, b;
};

// A PNG capture, read as RGBA bytes.
class Capture {
 public:
  explicit Capture(const std::string& path) : s_(IMG_Load(path.c_str())) {
    if (s_ != nullptr) {
      // Conversion makes a new surface, so the loaded one is freed here. If conversion fails, s_
      // becomes null and ok() is false, as for a file that did not load.
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(s_);
      s_ = c;
    }
  }
  ~Capture() { SDL_FreeSurface(s_); }
  // The destructor frees the surface, so a copy would free the same one twice.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_ ? s_->w : 0; }
  int height() const { return s_ ? s_->h : 0; }
  Pixel at(int x, int y) const {
    if (s_ == nullptr || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {-1, -1, -1};
    // Rows lie pitch bytes apart, which can be more than width * 4.
    const uint8_t* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  SDL_Surface* surface() const { return s_; }

 private:
  SDL_Surface* s_;
};

// Writes a test image (straight, not premultiplied, RGBA) under `dir`.
template <typename F>
void writeImage(const std::filesystem::path& dir, const std::string& name, int w, int h,
                F colorAt) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = colorAt(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  // Takes the parent of the full path, so a name like "a/b.png" gets its subfolder too.
  std::filesystem::create_directories((dir / name).parent_path());
  ASSERT_EQ(IMG_SavePNG(s, (dir / name).string().c_str()), 0);
  SDL_FreeSurface(s);
}

// Turns 0..1 channels into 0..255, rounding to nearest: 0.5 * 255 = 127.5 becomes 128.
inline Pixel px(float r, float g, float b) {
  return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
          static_cast<int>(std::lround(b * 255))};
}

// The tolerance is inclusive and applies to each channel alone: with tol 6 and 100 expected, 106
// passes and 107 fails.
inline ::testing::AssertionResult near(Pixel p, Pixel want, int tol = 6) {
  if (std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol &&
      std::abs(p.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << p.r << "," << p.g << "," << p.b << ") expected (" << want.r << ","
         << want.g << "," << want.b << ")";
}

// How far two captures of one size are apart: the largest channel difference, the mean of
// the per-pixel largest differences, and the share of pixels that differ by more than `tol`.
struct CaptureDifference {
  int max = 0;
  double mean = 0, shareOver = 0;
};
inline CaptureDifference difference(const Capture& a, const Capture& b, int tol) {
  CaptureDifference d;
  if (!a.ok() || !b.ok() || a.width() != b.width() || a.height() != b.height()) {
    // Captures that cannot be compared get huge values, so a test's upper bounds fail instead of
    // passing on the struct's zeros.
    d.max = 255;
    d.mean = d.shareOver = 1e9;
    return d;
  }
  long over = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Pixel p = a.at(x, y), q = b.at(x, y);
      // For 2x2 captures where one pixel is 10 off in red and tol is 6, max is 10, mean 2.5 and
      // shareOver 0.25.
      const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.max = std::max(d.max, m);
      sum += m;
      over += m > tol;
    }
  const double n = static_cast<double>(a.width()) * a.height();
  d.mean = sum / n;
  d.shareOver = over / n;
  return d;
}

// Puts two captures side by side (and their difference, brightened, on the right) into one PNG.
inline bool writeSideBySide(const Capture& a, const Capture& b, const std::string& path) {
  if (!a.ok() || !b.ok() || a.width() != b.width() || a.height() != b.height()) return false;
  const int w = a.width(), h = a.height();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w * 3, h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel p = a.at(x, y), q = b.at(x, y);
      // A difference of 5 shows as grey 40; from 32 up, 8 * 32 = 256 is capped at 255 to fit a
      // byte.
      const int m = std::min(
          255, 8 * std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}));
      uint8_t* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
      const Pixel cells[3] = {p, q, {m, m, m}};
      for (int k = 0; k < 3; ++k) {
        uint8_t* o = row + (k * w + x) * 4;
        o[0] = static_cast<uint8_t>(cells[k].r);
        o[1] = static_cast<uint8_t>(cells[k].g);
        o[2] = static_cast<uint8_t>(cells[k].b);
        o[3] = 255;
      }
    }
  const bool ok = IMG_SavePNG(out, path.c_str()) == 0;
  SDL_FreeSurface(out);
  return ok;
}

}  // namespace testsupport
