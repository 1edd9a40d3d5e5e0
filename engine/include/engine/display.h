#pragma once
// The display tree, kept as plain data: the renderer draws it, tests read it.
// Coordinates are content units (480 x 320 landscape, y down); rotation in degrees.
#include <engine/lifetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

enum class BlendMode { Normal, Add, Multiply, Screen, Darken };
enum class WrapMode { Clamp, Repeat, MirroredRepeat };

// How a shape's inside (or a stroke) is painted.
struct Paint {
  enum class Kind { None, Solid, Image } kind = Kind::Solid;
  Color color;                   // solid colour, or the tint of an image fill
  std::string image;             // image fill: path under the asset root
  float scaleX = 1, scaleY = 1;  // texture scale: one texture repeat covers scale * shape size
  float x = 0, y = 0;            // texture offset, in repeats (0..1 moves one whole tile)
  float rotation = 0;            // texture rotation, degrees
  WrapMode wrapX = WrapMode::Clamp, wrapY = WrapMode::Clamp;

  static Paint none() {
    Paint p;
    p.kind = Kind::None;
    return p;
  }
  static Paint solid(Color c) {
    Paint p;
    p.color = c;
    return p;
  }
  static Paint imageFill(std::string path) {
    Paint p;
    p.kind = Kind::Image;
    p.image = std::move(path);
    return p;
  }
};

enum class Kind {
  Group,
  Image,
  Rect,
  RoundedRect,
  Circle,
  Polygon,
  Line,
  Text,
  Sprite,
  Emitter,
  Mesh
};

struct TouchEvent;  // engine/input.h
class Group;
namespace physics {
class Body;  // engine/physics.h
}

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(Kind k) : kind(k) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const Kind kind;
  std::string name;  // for debugging and tests

  float x = 0, y = 0, rotation = 0;
  float xScale = 1, yScale = 1;
  float alpha = 1;
  bool isVisible = true;
  float anchorX = 0.5f, anchorY = 0.5f;  // 0..1 of the object's own bounds
  float width = 0, height = 0;           // shapes and images: the drawn size

  Paint fill;  // images: kind Image with their file, tint in color
  Paint stroke = Paint::none();
  float strokeWidth = 0;
  BlendMode blendMode = BlendMode::Normal;

  // Mask: an image whose alpha (or luminance for opaque images) lets the object show.
  std::string maskImage;
  float maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1;

  // The physics body tied to this object, when it has one (engine/physics.h). It goes
  // with the object: removing the object destroys the body.
  std::shared_ptr<physics::Body> body;

  // Touch: return true to stop the event here.
  std::function<bool(const TouchEvent&)> onTouch;
  bool isHitTestable = false;  // invisible objects take touches only when set

  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  // Detaches from the parent and ends everything this object (or a child) owns.
  void removeSelf();
  void toFront();
  void toBack();

  // Callbacks (tweens, timers, listeners) tied to this object end with it.
  Life life() const { return owner_.life(); }

  // Named numeric properties, for tweens: x y rotation xScale yScale alpha width height
  // anchorX anchorY maskX maskY maskScaleX maskScaleY strokeWidth, and per kind more.
  virtual float* property(const std::string& key);

  // Local point to content space and back, through every parent transform.
  Vec2 localToContent(Vec2 p) const;
  Vec2 contentToLocal(Vec2 p) const;
  // Axis-aligned bounds in content space (what hit tests use).
  struct Bounds {
    float xMin, yMin, xMax, yMax;
  };
  virtual Bounds contentBounds() const;
  // The object's own untransformed extent, relative to its x, y (before anchor).
  virtual Bounds localBounds() const;

 protected:
  friend class Group;
  virtual void onRemoved();
  Group* parent_ = nullptr;
  bool removed_ = false;
  Owner owner_;
};

using Ref = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}
  // A child that outlives its group (someone else holds it) is left without a parent, never
  // with a pointer to a group that is gone.
  ~Group() override;
  // Inserting an object that has another parent moves it here.
  void insert(const Ref& child);
  void insert(int index, const Ref& child);  // 0 is the back; clamped
  void remove(const Ref& child);             // same as child->removeSelf()
  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<Ref>& children() const { return children_; }
  int indexOf(const DisplayObject* child) const;
  Bounds localBounds() const override;
  Bounds contentBounds() const override;

  // Groups clip to this rectangle (local units) when set: scroll views use it.
  bool clip = false;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;

  // What the renderer draws for the group. A group may draw a cheaper picture equal to its
  // children (pre-composed, cut to what shows): it overrides these two. `willDraw` is called
  // just before the group is drawn with the part of its own space that shows and how that
  // space lands on the target's pixels; it may change the objects it hands back from
  // `drawnChildren` (not the tree).
  struct DrawView {
    Bounds visible{0, 0, 0, 0};
    // A point of the group's space falls on target pixel (x * scaleX + offsetX,
    // y * scaleY + offsetY) (turns ignored).
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  };
  virtual void willDraw(const DrawView& view) { (void)view; }
  virtual const std::vector<Ref>& drawnChildren() const { return children_; }

 protected:
  void onRemoved() override;

 private:
  friend class DisplayObject;
  void detach(DisplayObject* child);
  std::vector<Ref> children_;
};

using GroupRef = std::shared_ptr<Group>;

// Rect, rounded rect, circle, image: one class; the kind picks the outline.
class Shape : public DisplayObject {
 public:
  explicit Shape(Kind k) : DisplayObject(k) {}
  float cornerRadius = 0;  // rounded rects
  float radius = 0;        // circles
  float* property(const std::string& key) override;
  Bounds localBounds() const override;
};

// Pieces of one image placed by hand: each quad takes a rectangle of the image (uv 0..1 over
// the whole image) to a rectangle of the object's space. A quad marked `opaque` promises
// that every texel it shows is opaque, so it is drawn without blending when nothing above
// it makes it translucent (alpha, blend mode, mask). `fill.color` tints the image.
struct MeshQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool opaque = false;
};

class Mesh : public DisplayObject {
 public:
  Mesh() : DisplayObject(Kind::Mesh) {}
  std::string image;
  std::vector<MeshQuad> quads;
  Bounds localBounds() const override;
};

// Polygon (closed, may be concave) or line (open polyline).
class PathShape : public DisplayObject {
 public:
  explicit PathShape(Kind k) : DisplayObject(k) {}
  std::vector<Vec2> points;  // local, relative to x, y
  void append(Vec2 p) { points.push_back(p); }
  Bounds localBounds() const override;
};

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
 public:
  Text() : DisplayObject(Kind::Text) {}
  std::string text;  // UTF-8
  std::string font;  // a registered font name
  float fontSize = 16;
  TextAlign align = TextAlign::Left;
  float wrapWidth = 0;  // 0: one line
  // The renderer lays text out and stores the size here (content units).
  Bounds localBounds() const override;
  float* property(const std::string& key) override;
  float measuredWidth = 0, measuredHeight = 0;
};

// A sprite-sheet animation: frames cut from a grid, played in named sequences.
struct SpriteSequence {
  std::string name;
  int start = 1, count = 1;  // 1-based frame numbers
  std::vector<int> frames;   // explicit frames instead of start/count
  int time = 1000;           // ms for the whole sequence
  int loopCount = 0;         // 0 loops for ever
};

// One frame's place on a packed sheet, in pixels of the plain image.
struct SheetFrame {
  int x = 0, y = 0, width = 0, height = 0;
};

struct SpriteSheet {
  std::string image;
  int frameWidth = 0, frameHeight = 0;  // pixels of the source image
  int numFrames = 0;
  // Frames at their own places (sheets with borders and gaps); when given they replace the
  // grid, frame n being frames[n - 1].
  std::vector<SheetFrame> frames{};
};

class Sprite;
namespace detail {
// Advances every sprite on the stage that plays, in the order they started (the frame loop).
void advancePlayingSprites(double ms);
}  // namespace detail

class Sprite : public DisplayObject {
 public:
  Sprite() : DisplayObject(Kind::Sprite) {}
  SpriteSheet sheet;
  std::vector<SpriteSequence> sequences;
  std::string sequence;    // current
  int frame = 1;           // index within the current sequence, 1-based
  bool isPlaying = false;  // set by play() and pause(); the frame loop advances what play() started
  std::function<void(const std::string& phase)> onSprite;  // "began", "loop", "ended"

  void setSequence(const std::string& name);
  void play();
  void pause();
  void setFrame(int f);
  // Advances the animation; the frame loop calls this with the elapsed ms.
  void advance(double ms);
  int sheetFrame() const;  // 1-based frame of the sheet now shown
  Bounds localBounds() const override;

 private:
  friend void detail::advancePlayingSprites(double ms);
  double elapsed_ = 0;
  int loopsDone_ = 0;
  bool listed_ = false;  // among the playing sprites the frame loop advances
};

// Particles drawn as textured squares (the emitter of engine/particles.h fills them).
struct Particle {
  float x = 0, y = 0;  // layer-local (or content space when `worldSpace`)
  float size = 1;      // edge length, units
  float rotation = 0;  // degrees
  Color color;
};

class ParticleLayer : public DisplayObject {
 public:
  ParticleLayer() : DisplayObject(Kind::Emitter) {}
  std::string texture;      // image path; empty draws plain squares
  bool worldSpace = false;  // particles stay where they were emitted when the layer moves
  std::vector<Particle> particles;
};

// The root of everything drawn. Created on first use.
Group& stage();
GroupRef stageRef();

// Factories: each inserts the new object into `parent` (when given) and returns it.
GroupRef newGroup(Group* parent = nullptr);
std::shared_ptr<Shape> newRect(Group* parent, float x, float y, float w, float h);
std::shared_ptr<Shape> newRoundedRect(Group* parent, float x, float y, float w, float h,
                                      float cornerRadius);
std::shared_ptr<Shape> newCircle(Group* parent, float x, float y, float radius);
std::shared_ptr<Shape> newImage(Group* parent, const std::string& path, float w, float h);
std::shared_ptr<PathShape> newPolygon(Group* parent, float x, float y, std::vector<Vec2> points);
std::shared_ptr<PathShape> newLine(Group* parent, std::vector<Vec2> points);
struct TextOptions {
  std::string text, font;
  float x = 0, y = 0, fontSize = 16, width = 0;
  TextAlign align = TextAlign::Left;
};
std::shared_ptr<Text> newText(Group* parent, const TextOptions& o);
std::shared_ptr<Sprite> newSprite(Group* parent, const SpriteSheet& sheet,
                                  std::vector<SpriteSequence> sequences);

}  // namespace engine
