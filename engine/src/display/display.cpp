/*
 * Builds and maintains a tree of drawable nodes, measures them and runs sprite animation. Groups
 * hold shared references to their children while each child points back through a raw parent_, so
 * insert, detach and the group destructor must keep both sides in step. Coordinates pass up that
 * chain node by node, and bounds come from transformed corner points. Sprites that have been
 * started sit in a separate weak list, which the frame loop walks instead of the tree. The
 * factories at the end fill in a node first and hand it to its parent last.
 */
#include <engine/display.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A zero-size box at the origin, not a neutral element for unite(): merging it with a real box
// would stretch that box to (0, 0).
DisplayObject::Bounds emptyBounds() { return {0, 0, 0, 0}; }

DisplayObject::Bounds unite(const DisplayObject::Bounds& a, const DisplayObject::Bounds& b) {
  return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
          std::max(a.yMax, b.yMax)};
}

DisplayObject::Bounds pointsBounds(const std::vector<Vec2>& pts) {
  if (pts.empty()) return emptyBounds();
  // Seeded from the first point, so points that all lie away from the origin give a box that does
  // not include it.
  DisplayObject::Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Vec2& p : pts) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

}  // namespace

// ---- DisplayObject ------------------------------------------------------------

void DisplayObject::removeSelf() {
  Ref keep;  // the parent's reference may be the last one: keep it until we are done
  if (parent_ != nullptr) {
    keep = shared_from_this();
    parent_->detach(this);
  }
  // Runs for an object without a parent too, and only after the unlinking above, so parent_ is
  // already null here.
  onRemoved();
}

void DisplayObject::onRemoved() {
  // Nothing in insert() clears this flag, so putting a removed object back into a group does not
  // undo its removal.
  removed_ = true;
  owner_.release();
}

void DisplayObject::toFront() {
  if (parent_ == nullptr) return;
  // detach() nulls parent_, so the group has to be remembered before the object is taken out.
  Group* p = parent_;
  // The group may hold the last reference; without this one the erase in detach() would destroy
  // the object before it is inserted again.
  Ref self = shared_from_this();
  p->detach(this);
  p->insert(self);
}

void DisplayObject::toBack() {
  if (parent_ == nullptr) return;
  Group* p = parent_;
  Ref self = shared_from_this();
  p->detach(this);
  // Index 0 is the back of the group, and the end of children_ is the front.
  p->insert(0, self);
}

// Hands out the address of the live field, so a write through it takes effect directly. The
// pointer is valid only while the object lives. Names are case-sensitive and an unknown one gives
// nullptr, which callers have to check.
float* DisplayObject::property(const std::string& key) {
  if (key == "x") return &x;
  if (key == "y") return &y;
  if (key == "rotation") return &rotation;
  if (key == "xScale") return &xScale;
  if (key == "yScale") return &yScale;
  if (key == "alpha") return &alpha;
  if (key == "width") return &width;
  if (key == "height") return &height;
  if (key == "anchorX") return &anchorX;
  if (key == "anchorY") return &anchorY;
  if (key == "maskX") return &maskX;
  if (key == "maskY") return &maskY;
  if (key == "maskScaleX") return &maskScaleX;
  if (key == "maskScaleY") return &maskScaleY;
  if (key == "strokeWidth") return &strokeWidth;
  if (key == "fillScaleX") return &fill.scaleX;
  if (key == "fillScaleY") return &fill.scaleY;
  if (key == "fillX") return &fill.x;
  if (key == "fillY") return &fill.y;
  if (key == "fillRotation") return &fill.rotation;
  if (key == "fillR") return &fill.color.r;
  if (key == "fillG") return &fill.color.g;
  if (key == "fillB") return &fill.color.b;
  if (key == "fillA") return &fill.color.a;
  return nullptr;
}

// Applies scale, then rotation, then position, first for this object and then for each ancestor.
// With x = 100, y = 0, rotation = 90 and xScale = 2, the local point (3, 0) scales to (6, 0),
// turns to (0, 6) and lands at (100, 6).
Vec2 DisplayObject::localToContent(Vec2 p) const {
  const DisplayObject* o = this;
  while (o != nullptr) {
    const float c = std::cos(o->rotation * kDegToRad), s = std::sin(o->rotation * kDegToRad);
    const float sx = p.x * o->xScale, sy = p.y * o->yScale;
    p = {o->x + sx * c - sy * s, o->y + sx * s + sy * c};
    o = o->parent_;
  }
  return p;
}

// Undoes localToContent(), so the outermost transform has to come off first: the chain is
// collected from this object upwards and walked backwards. Each step subtracts the position,
// rotates by the negative angle and divides by the scale.
Vec2 DisplayObject::contentToLocal(Vec2 p) const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o != nullptr; o = o->parent_) chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject* o = *it;
    const float dx = p.x - o->x, dy = p.y - o->y;
    const float c = std::cos(-o->rotation * kDegToRad), s = std::sin(-o->rotation * kDegToRad);
    const float rx = dx * c - dy * s, ry = dx * s + dy * c;
    // A zero scale has no inverse; that coordinate becomes 0 instead of a division by zero.
    p = {o->xScale != 0 ? rx / o->xScale : 0, o->yScale != 0 ? ry / o->yScale : 0};
  }
  return p;
}

DisplayObject::Bounds DisplayObject::localBounds() const {
  // The anchor is the fraction of the size that lies before the local origin: width 100 spans -50
  // to 50 with anchorX 0.5, and 0 to 100 with anchorX 0.
  return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

DisplayObject::Bounds DisplayObject::contentBounds() const {
  const Bounds lb = localBounds();
  // All four corners are needed, since under rotation any of them can become an extreme. A 10 by
  // 10 square turned by 45 degrees gets a box about 14.1 wide.
  const Vec2 corners[4] = {
      {lb.xMin, lb.yMin}, {lb.xMax, lb.yMin}, {lb.xMax, lb.yMax}, {lb.xMin, lb.yMax}};
  std::vector<Vec2> pts;
  for (const Vec2& c : corners) pts.push_back(localToContent(c));
  return pointsBounds(pts);
}

// ---- Group --------------------------------------------------------------------

Group::~Group() {
  // Children can outlive the group through references held elsewhere, and their raw parent_ would
  // then dangle.
  for (const Ref& c : children_)
    if (c && c->parent_ == this) c->parent_ = nullptr;
}

void Group::insert(const Ref& child) { insert(numChildren(), child); }

void Group::insert(int index, const Ref& child) {
  if (!child || child.get() == this) return;
  if (child->parent_ == this) {
    // A move inside the group shifts only the children in between (restacking puts a few
    // objects near the top back on top every frame).
    const int from = indexOf(child.get());
    // Within the group, index means the final position, so the last slot is the highest one
    // allowed. Moving A in [A, B, C, D] to index 2 rotates the first three entries and gives [B,
    // C, A, D].
    index = std::clamp(index, 0, numChildren() - 1);
    auto b = children_.begin();
    if (from < index) std::rotate(b + from, b + from + 1, b + index + 1);
    if (from > index) std::rotate(b + index, b + from, b + from + 1);
    return;
  }
  Ref keep = child;
  if (child->parent_ != nullptr) child->parent_->detach(child.get());
  // The list is about to grow by one, so numChildren() itself is a valid position here and means
  // the top.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, keep);
  child->parent_ = this;
}

// Does nothing for null or for a child of another group. Unlike detach(), this is a full removal
// that ends in onRemoved().
void Group::remove(const Ref& child) {
  if (child && child->parent_ == this) child->removeSelf();
}

int Group::indexOf(const DisplayObject* child) const {
  // From the top: the objects that move are mostly the recent ones.
  for (size_t i = children_.size(); i-- > 0;)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// Only unlinks, without marking the child as removed, which is why restacking and changing parents
// can use it. The erase may drop the list's reference before parent_ is written, so the caller
// must hold one of its own.
void Group::detach(DisplayObject* child) {
  const int i = indexOf(child);
  if (i >= 0) children_.erase(children_.begin() + i);
  child->parent_ = nullptr;
}

void Group::onRemoved() {
  // Children go with their group; copy first, their removal edits the list.
  std::vector<Ref> kids = children_;
  // Calls onRemoved() and not removeSelf(), so the children are marked as removed but this step
  // does not unlink them from the group.
  for (const Ref& k : kids) k->onRemoved();
  DisplayObject::onRemoved();
}

DisplayObject::Bounds Group::localBounds() const {
  // Tells a real box from the initial zero box. A single child spanning 10 to 20 has to give 10 to
  // 20, not 0 to 20.
  bool any = false;
  Bounds b = emptyBounds();
  for (const Ref& k : children_) {
    const Bounds kb = k->localBounds();
    std::vector<Vec2> pts;
    // Child bounds into this group's space (its own transform only).
    const float c = std::cos(k->rotation * kDegToRad), s = std::sin(k->rotation * kDegToRad);
    for (Vec2 p : {Vec2{kb.xMin, kb.yMin}, Vec2{kb.xMax, kb.yMin}, Vec2{kb.xMax, kb.yMax},
                   Vec2{kb.xMin, kb.yMax}}) {
      const float sx = p.x * k->xScale, sy = p.y * k->yScale;
      pts.push_back({k->x + sx * c - sy * s, k->y + sx * s + sy * c});
    }
    const Bounds cb = pointsBounds(pts);
    b = any ? unite(b, cb) : cb;
    any = true;
  }
  return b;
}

DisplayObject::Bounds Group::contentBounds() const {
  bool any = false;
  Bounds b = emptyBounds();
  for (const Ref& k : children_) {
    // Each child maps its own corners to content space. Transforming the group's local box instead
    // would give a looser result under rotation, a box around a box.
    const Bounds cb = k->contentBounds();
    b = any ? unite(b, cb) : cb;
    any = true;
  }
  return b;
}

// ---- Shapes -------------------------------------------------------------------

float* Shape::property(const std::string& key) {
  if (key == "radius") return &radius;
  if (key == "cornerRadius") return &cornerRadius;
  return DisplayObject::property(key);
}

DisplayObject::Bounds Shape::localBounds() const {
  // A circle is centred on its origin and measured by radius alone; anchors, width and height play
  // no part.
  if (kind == Kind::Circle) return {-radius, -radius, radius, radius};
  return DisplayObject::localBounds();
}

DisplayObject::Bounds PathShape::localBounds() const {
  // Polygons are centred on their own bounds (the anchor applies to them); lines are not.
  const Bounds b = pointsBounds(points);
  // Points running from x = 10 to 30 stay 10 to 30 for a line, while a polygon with anchorX 0.5
  // gets -10 to 10.
  if (kind == Kind::Line) return b;
  const float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

DisplayObject::Bounds Mesh::localBounds() const {
  if (quads.empty()) return {0, 0, 0, 0};
  Bounds b{quads[0].x0, quads[0].y0, quads[0].x1, quads[0].y1};
  for (const MeshQuad& q : quads) {
    // Both x values are compared because a quad may be given with x1 less than x0.
    b.xMin = std::min({b.xMin, q.x0, q.x1});
    b.yMin = std::min({b.yMin, q.y0, q.y1});
    b.xMax = std::max({b.xMax, q.x0, q.x1});
    b.yMax = std::max({b.yMax, q.y0, q.y1});
  }
  return b;
}

DisplayObject::Bounds Text::localBounds() const {
  // Uses the measured size, not width and height, so the box is only as current as the last
  // measurement.
  return {-anchorX * measuredWidth, -anchorY * measuredHeight, (1 - anchorX) * measuredWidth,
          (1 - anchorY) * measuredHeight};
}

float* Text::property(const std::string& key) {
  if (key == "size" || key == "fontSize") return &fontSize;
  return DisplayObject::property(key);
}

// ---- Sprite -------------------------------------------------------------------

namespace {
// An unknown name falls back to the first sequence, and only an empty list gives null. The result
// points into the vector and is invalid once that changes.
const SpriteSequence* findSequence(const std::vector<SpriteSequence>& seqs, const std::string& n) {
  for (const SpriteSequence& s : seqs)
    if (s.name == n) return &s;
  return seqs.empty() ? nullptr : &seqs.front();
}
// An explicit frame list takes precedence over count. The result is at least 1, which the
// divisions and clamps below rely on.
int sequenceLength(const SpriteSequence& s) {
  return s.frames.empty() ? std::max(1, s.count) : static_cast<int>(s.frames.size());
}
}  // namespace

void Sprite::setSequence(const std::string& n) {
  const SpriteSequence* s = findSequence(sequences, n);
  // Stores the name of the sequence actually chosen, which is the first one if n is unknown.
  // Playback stops here, so play() has to follow.
  sequence = s ? s->name : n;
  frame = 1;
  elapsed_ = 0;
  loopsDone_ = 0;
  isPlaying = false;
}

namespace {
// The sprites that have been started: the frame loop advances these, not the whole tree.
std::vector<std::weak_ptr<DisplayObject>>& playingSprites() {
  // Weak references, so being listed does not keep a sprite alive.
  static std::vector<std::weak_ptr<DisplayObject>> list;
  return list;
}

bool onStage(const DisplayObject& o) {
  const DisplayObject* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  return top == &stage();
}
}  // namespace

void Sprite::play() {
  if (!isPlaying && onSprite) onSprite("began");
  isPlaying = true;
  // pause() leaves the entry in the list until the next sweep, so the flag keeps a pause and play
  // between two sweeps from listing the sprite twice, which would advance it at double speed.
  if (!listed_) {
    listed_ = true;
    playingSprites().push_back(weak_from_this());
  }
}

namespace detail {
void advancePlayingSprites(double ms) {
  // A sprite's callback may change the tree or start other sprites: take the list first.
  std::vector<std::shared_ptr<Sprite>> now;
  auto& list = playingSprites();
  for (auto it = list.begin(); it != list.end();) {
    // The cast holds because Sprite::play() is the only place that adds entries.
    auto s = std::static_pointer_cast<Sprite>(it->lock());
    if (s == nullptr || s->removed() || !s->isPlaying) {
      // Cleared so that a later play() lists the sprite again.
      if (s) s->listed_ = false;
      it = list.erase(it);
      continue;
    }
    // A playing sprite off the stage stays listed but gets no time, so it carries on from the same
    // frame once it is attached again.
    if (onStage(*s)) now.push_back(std::move(s));
    ++it;
  }
  // An earlier callback in this loop may have removed a later sprite, hence the second check; the
  // shared references keep the objects alive meanwhile.
  for (const auto& s : now)
    if (!s->removed()) s->advance(ms);
}
}  // namespace detail

void Sprite::pause() { isPlaying = false; }

void Sprite::setFrame(int f) {
  const SpriteSequence* s = findSequence(sequences, sequence);
  const int n = s ? sequenceLength(*s) : 1;
  // Frames count from 1 within the sequence, so out-of-range values stop at the first or last
  // frame. Playing or paused stays as it was.
  frame = std::clamp(f, 1, n);
  elapsed_ = 0;
}

void Sprite::advance(double ms) {
  if (!isPlaying) return;
  const SpriteSequence* s = findSequence(sequences, sequence);
  if (s == nullptr) return;
  const int n = sequenceLength(*s);
  // time covers one whole pass: 800 ms over 8 frames is 100 ms each, so a step of 250 ms moves two
  // frames and keeps 50 ms. The floor of 1 ms keeps the loop below finite when time is 0.
  const double perFrame = std::max(1.0, static_cast<double>(s->time) / n);
  elapsed_ += ms;
  // isPlaying is tested again on each turn because a callback may have paused the sprite.
  while (elapsed_ >= perFrame && isPlaying) {
    elapsed_ -= perFrame;
    if (frame < n) {
      ++frame;
    } else if (s->loopCount == 0 || loopsDone_ + 1 < s->loopCount) {
      // With loopCount 2 the first pass gets here (0 + 1 < 2) and the second ends the animation on
      // its last frame; loopCount 0 repeats without end.
      ++loopsDone_;
      frame = 1;
      if (onSprite) onSprite("loop");
    } else {
      isPlaying = false;
      if (onSprite) onSprite("ended");
    }
  }
}

int Sprite::sheetFrame() const {
  const SpriteSequence* s = findSequence(sequences, sequence);
  if (s == nullptr) return 1;
  if (!s->frames.empty()) return s->frames[std::clamp(frame, 1, sequenceLength(*s)) - 1];
  // start is the sheet frame shown for frame 1, so start 5 and frame 3 give 7.
  return s->start + std::clamp(frame, 1, sequenceLength(*s)) - 1;
}

DisplayObject::Bounds Sprite::localBounds() const {
  // Without a positive size of its own, the sprite takes the sheet's frame size.
  const float w = width > 0 ? width : static_cast<float>(sheet.frameWidth);
  const float h = height > 0 ? height : static_cast<float>(sheet.frameHeight);
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

// ---- Stage and factories -----------------------------------------------------

GroupRef stageRef() {
  static GroupRef root = std::make_shared<Group>();
  return root;
}

Group& stage() { return *stageRef(); }

namespace {
template <typename T>
std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> o) {
  // With a null parent the object stays outside any tree, and the returned reference is its only
  // owner.
  if (parent != nullptr) parent->insert(o);
  return o;
}
}  // namespace

GroupRef newGroup(Group* parent) { return place(parent, std::make_shared<Group>()); }

std::shared_ptr<Shape> newRect(Group* parent, float x, float y, float w, float h) {
  auto s = std::make_shared<Shape>(Kind::Rect);
  s->x = x;
  s->y = y;
  s->width = w;
  s->height = h;
  return place(parent, s);
}

std::shared_ptr<Shape> newRoundedRect(Group* parent, float x, float y, float w, float h,
                                      float cornerRadius) {
  auto s = std::make_shared<Shape>(Kind::RoundedRect);
  s->x = x;
  s->y = y;
  s->width = w;
  s->height = h;
  s->cornerRadius = cornerRadius;
  return place(parent, s);
}

std::shared_ptr<Shape> newCircle(Group* parent, float x, float y, float radius) {
  auto s = std::make_shared<Shape>(Kind::Circle);
  s->x = x;
  s->y = y;
  s->radius = radius;
  s->width = s->height = radius * 2;
  return place(parent, s);
}

std::shared_ptr<Shape> newImage(Group* parent, const std::string& path, float w, float h) {
  auto s = std::make_shared<Shape>(Kind::Image);
  s->fill = Paint::imageFill(path);
  s->width = w;
  s->height = h;
  return place(parent, s);
}

std::shared_ptr<PathShape> newPolygon(Group* parent, float x, float y, std::vector<Vec2> points) {
  auto s = std::make_shared<PathShape>(Kind::Polygon);
  s->x = x;
  s->y = y;
  s->points = std::move(points);
  return place(parent, s);
}

std::shared_ptr<PathShape> newLine(Group* parent, std::vector<Vec2> points) {
  auto s = std::make_shared<PathShape>(Kind::Line);
  s->points = std::move(points);
  s->fill = Paint::none();
  s->stroke = Paint::solid({1, 1, 1, 1});
  s->strokeWidth = 1;
  return place(parent, s);
}

std::shared_ptr<Text> newText(Group* parent, const TextOptions& o) {
  auto t = std::make_shared<Text>();
  t->text = o.text;
  t->font = o.font;
  t->x = o.x;
  t->y = o.y;
  t->fontSize = o.fontSize;
  t->wrapWidth = o.width;
  t->align = o.align;
  return place(parent, t);
}

std::shared_ptr<Sprite> newSprite(Group* parent, const SpriteSheet& sheet,
                                  std::vector<SpriteSequence> sequences) {
  auto s = std::make_shared<Sprite>();
  s->sheet = sheet;
  s->sequences = std::move(sequences);
  if (!s->sequences.empty()) s->sequence = s->sequences.front().name;
  // A packed sheet has no common frame size, so the first frame's size is used for the whole
  // sprite.
  const bool packed = sheet.frameWidth == 0 && !sheet.frames.empty();
  s->width = static_cast<float>(packed ? sheet.frames.front().width : sheet.frameWidth);
  s->height = static_cast<float>(packed ? sheet.frames.front().height : sheet.frameHeight);
  return place(parent, s);
}

}  // namespace engine
