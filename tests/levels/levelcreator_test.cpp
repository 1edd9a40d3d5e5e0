/*
 * Builds levels from SVG files and inline text and checks the lists, bodies and drawn shapes that
 * come back from levelCreator::create. The fixture owns the XML document and a fresh group, and
 * empties the shared physics world around each test. Tests load a file, pass its svg node to
 * create with the speed run flag and the colour settings, and compare the result with the numbers
 * in the file. Two tests need no world and run the style and path readers on short strings. The
 * last ones change a built level, by updating pickups and by shifting every part.
 */
#include "game/levelCreator.h"

#include <engine/physics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>

#include "game/bodyFields.h"

using namespace game;
using engine::physics::world;

namespace {

class LevelBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world outlives the tests, so bodies from an earlier one would spoil the body count and
    // the ray casts.
    world().clear();
    group = engine::newGroup();
  }
  void TearDown() override { world().clear(); }

  // The node returned is only a handle into doc. Loading again discards the old tree, so a node
  // has to be used before the next load or parse.
  pugi::xml_node load(const std::string& name) {
    const std::string path = std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/levels/" + name;
    // EXPECT rather than ASSERT, since gtest's ASSERT can't be used in a function that returns a
    // value. After a failed load the svg node is simply empty.
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    return doc.child("svg");
  }
  pugi::xml_node parse(const std::string& text) {
    EXPECT_TRUE(doc.load_string(text.c_str()));
    return doc.child("svg");
  }
  // Passed to create by pointer. c2 colours the terrain bodies, and an edgeHeight other than 0
  // leaves the drawn terrain without an outline.
  const nlohmann::json cc = {
      {"tile", "tile1.png"}, {"c1", "#808080"}, {"c2", "#ff8000"}, {"edgeHeight", 10}};
  pugi::xml_document doc;
  engine::GroupRef group;
};

TEST_F(LevelBuild, RectRulesTakeTheFirstMatchEventOrbTextSparkObject) {
  BuiltLevel lvl = levelCreator::create(*group, load("precedence.svg"), false, &cc);
  // The sizes are asserted before indexing, here and below, so a short list fails the test instead
  // of being read past its end.
  ASSERT_EQ(lvl.events.size(), 2u);
  EXPECT_EQ(lvl.events[0].id, 5);
  EXPECT_FLOAT_EQ(lvl.events[0].x, 110);  // the rect's centre
  EXPECT_FLOAT_EQ(lvl.events[0].y, 120);
  EXPECT_DOUBLE_EQ(*lvl.events[0].eventData, 2.5);
  // An event rect without data leaves the optional empty, which is different from a value of 0.
  EXPECT_FALSE(lvl.events[1].eventData);
  ASSERT_EQ(lvl.texts.size(), 2u);
  EXPECT_EQ(lvl.texts[0].text, "HELLO");
  EXPECT_EQ(lvl.texts[0].fontSize, 24);
  EXPECT_EQ(lvl.texts[0].color, "#00ff00");
  EXPECT_EQ(lvl.texts[0].x, 300) << "texts keep the rect's corner";
  EXPECT_EQ(lvl.texts[1].fontSize, 20);
  EXPECT_EQ(lvl.texts[0].align, "center");
  // Pickups in rect order: orb (isBonus beat text and spark), spark (beat isCircle),
  // spark, orb.
  ASSERT_EQ(lvl.sparks.size(), 4u);
  EXPECT_EQ(lvl.sparks[0]->type, "bonus");
  EXPECT_EQ(lvl.sparks[1]->type, "spark");
  EXPECT_EQ(lvl.sparks[2]->type, "spark");
  EXPECT_EQ(lvl.sparks[3]->type, "bonus");
  EXPECT_FLOAT_EQ(lvl.sparks[0]->group->x, 215);
  for (const PickupRef& p : lvl.sparks) {
    ASSERT_TRUE(p->group->body);
    // The kind is stored twice, on the pickup and in its body, and the two have to agree.
    EXPECT_EQ(p->group->body->type, p->type);
    EXPECT_TRUE(p->group->body->isSensor());
    EXPECT_TRUE(p->noLaser);
  }
  // Sparks and orbs share one list in file order, so the indexes matter: 1 is a spark with a
  // sensor radius of 40, 0 an orb with 15.
  EXPECT_FLOAT_EQ(lvl.sparks[1]->group->body->fixtures()[0].radius, 40);
  EXPECT_FLOAT_EQ(lvl.sparks[0]->group->body->fixtures()[0].radius, 15);
  // One level object (the red rect) and two terrain bodies (noCol skipped).
  ASSERT_EQ(lvl.parts.size(), 3u);
  EXPECT_EQ(lvl.parts[0].type, "static");
  EXPECT_TRUE(lvl.parts[0].levelObject);
  // Terrain parts have no level object, so code that walks parts must test levelObject before
  // using it.
  EXPECT_FALSE(lvl.parts[1].levelObject);
  EXPECT_EQ(lvl.displayPolys.size(), 2u);
  // The level element.
  EXPECT_EQ(*lvl.goal, 1500);
  EXPECT_FALSE(lvl.startX) << "absent stays absent";
  EXPECT_EQ(*lvl.startY, 150);
  EXPECT_TRUE(lvl.microRopling) << "present, whatever its value";
  EXPECT_FALSE(lvl.monsterSpeed);
  EXPECT_FALSE(lvl.ropeColor);
  EXPECT_EQ(lvl.shirtColor, "#fb6d6b");
}

TEST_F(LevelBuild, ASpeedRunBuildHasNoPickupsButEverythingElse) {
  // The third argument is the speed run flag; the file and settings are the same as in the test
  // above, so the other lists keep their sizes.
  BuiltLevel lvl = levelCreator::create(*group, load("precedence.svg"), true, &cc);
  EXPECT_TRUE(lvl.sparks.empty());
  EXPECT_EQ(lvl.events.size(), 2u);
  EXPECT_EQ(lvl.texts.size(), 2u);
  EXPECT_EQ(lvl.parts.size(), 3u);
  EXPECT_EQ(lvl.displayPolys.size(), 2u);
  // One level object and two terrain bodies. The four pickups each have a body too, so building
  // them would make it seven.
  EXPECT_EQ(world().bodyCount(), 3) << "no pickup bodies either";
}

TEST_F(LevelBuild, TwoBuildsKeepTheirOwnLists) {
  BuiltLevel first = levelCreator::create(*group, load("precedence.svg"), false, &cc);
  auto other = engine::newGroup();
  // Loading the second file discards the XML tree the first level was built from, so the checks on
  // first also show that it keeps its own data.
  BuiltLevel second = levelCreator::create(*other, load("objects.svg"), false, &cc);
  EXPECT_EQ(first.sparks.size(), 4u);
  EXPECT_EQ(first.events.size(), 2u);
  EXPECT_EQ(first.parts.size(), 3u);
  // objects.svg has no pickups; a list shared between builds would still show the four from the
  // first.
  EXPECT_TRUE(second.sparks.empty());
  EXPECT_NE(first.parts[0].object, second.parts[0].object);
}

TEST_F(LevelBuild, LevelObjectsTheirBodiesColoursAndMovement) {
  BuiltLevel lvl = levelCreator::create(*group, load("objects.svg"), false, &cc);
  EXPECT_EQ(*lvl.monsterSpeed, 120);
  EXPECT_EQ(*lvl.ropeColor, "#ffffff");
  // The rect without an opacity in its style is dropped: six objects of seven.
  ASSERT_EQ(lvl.parts.size(), 6u);
  const LevelObjectRef plain = lvl.parts[0].levelObject;
  EXPECT_EQ(plain->type, "static");
  EXPECT_FALSE(plain->object->isVisible) << "static objects are invisible";
  // The style's red is the hex pair 11, that is 17 of 255, and colours are kept as fractions from
  // 0 to 1.
  EXPECT_FLOAT_EQ(plain->object->fill.color.r, 0x11 / 255.0f);
  EXPECT_FLOAT_EQ(plain->object->fill.color.a, 0.25f) << "an opacity of 0.25 is 0.25";
  EXPECT_FLOAT_EQ(plain->object->x, 30);
  // orgX records where the object was built; x is the position that can change afterwards.
  EXPECT_FLOAT_EQ(plain->orgX, 30);
  auto fx = plain->object->body->fixtures();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].friction, 1);
  EXPECT_EQ(fx[0].filter.categoryBits, 1);
  // Read together with the moving object's category 2 and mask 3 below: 7 includes 2 and 3
  // includes 1, so the two kinds collide. As 3 also includes 2, moving objects collide with each
  // other.
  EXPECT_EQ(fx[0].filter.maskBits, 7);

  const LevelObjectRef round = lvl.parts[1].levelObject;  // isCircle: centred on width/2 both ways
  EXPECT_FLOAT_EQ(round->object->x, 125);
  EXPECT_FLOAT_EQ(round->object->y, 35);
  auto rf = round->object->body->fixtures();
  // Asserted first, because the radius means something only for a circle.
  ASSERT_TRUE(rf[0].isCircle);
  EXPECT_FLOAT_EQ(rf[0].radius, 16);
  EXPECT_FLOAT_EQ(rf[0].bounce, 0.4f);
  EXPECT_FLOAT_EQ(rf[0].friction, 0.1f);

  const LevelObjectRef heavy = lvl.parts[2].levelObject;
  EXPECT_EQ(heavy->type, "moving");
  EXPECT_EQ(heavy->object->body->type, "moving");
  EXPECT_TRUE(heavy->object->isVisible);
  auto hf = heavy->object->body->fixtures();
  EXPECT_NEAR(hf[0].density, 0.02f, 1e-6);
  EXPECT_FLOAT_EQ(hf[0].bounce, 0.1f);
  EXPECT_EQ(hf[0].filter.categoryBits, 2);
  EXPECT_EQ(hf[0].filter.maskBits, 3);
  // The type "moving" is the game's own word; for the physics engine such an object is a dynamic
  // body.
  EXPECT_EQ(heavy->object->body->bodyType(), engine::physics::BodyType::Dynamic);

  const LevelObjectRef image = lvl.parts[3].levelObject;
  EXPECT_EQ(image->object->kind, engine::Kind::Image);
  // The image named in the file is looked up under assets/objects, while terrain tiles come from
  // assets/tiles.
  EXPECT_EQ(image->object->fill.image, "assets/objects/box.png");
  EXPECT_FLOAT_EQ(image->object->x, 225) << "drawn where the rect is";
  EXPECT_FLOAT_EQ(image->object->fill.color.a, 1);

  ASSERT_EQ(lvl.moving.size(), 2u);
  const LevelObjectRef up = lvl.moving[0];
  EXPECT_TRUE(up->object->isVisible) << "movement makes a static object visible";
  // With no target for x the optional stays empty and the speed in that direction is 0, so the
  // object moves in y alone.
  EXPECT_FALSE(up->targetX);
  EXPECT_FLOAT_EQ(up->xSpeed, 0);
  // Speeds are distance per millisecond: from 30 to 100 in 1000 ms is 0.07.
  EXPECT_NEAR(up->ySpeed, (100 - 30) / 1000.0, 1e-6) << "a missing time is 1000 ms";
  const LevelObjectRef across = lvl.moving[1];
  // The same rule with a time given in the file: 90 units in 2000 ms is 0.045.
  EXPECT_NEAR(across->xSpeed, (400 - 310) / 2000.0, 1e-6);
  EXPECT_FLOAT_EQ(*across->rotSpeed, 3);
  EXPECT_EQ(across->dir, 1);
  EXPECT_EQ(across->startDirY, 1);
}

TEST_F(LevelBuild, TerrainPolygonsAndBodiesLieAtTheirLevelCoordinates) {
  BuiltLevel lvl = levelCreator::create(*group, load("precedence.svg"), false, &cc);
  ASSERT_EQ(lvl.displayPolys.size(), 2u);
  const TerrainPolygonRef floor = lvl.displayPolys[0];
  EXPECT_EQ(floor->minX, 0);
  EXPECT_EQ(floor->minY, 200);
  EXPECT_EQ(floor->width, 300);
  // Points are a flat list of x, y pairs in level coordinates, not relative to the shape. Width
  // 300 and minimum y 200 follow from them.
  EXPECT_EQ(floor->points, (std::vector<float>{0, 200, 300, 200, 300, 320, 0, 320}));
  EXPECT_EQ(floor->shape->fill.image, "assets/tiles/tile1.png");
  EXPECT_EQ(floor->shape->fill.wrapX, engine::WrapMode::Repeat);
  // The fill scale is a fraction of the shape's size, so a tile stays 32 units whatever the
  // outline: 300 / 32 gives 9.375 tiles across and 120 / 32 gives 3.75 down.
  EXPECT_FLOAT_EQ(floor->shape->fill.scaleX, 32.0f / 300);
  EXPECT_FLOAT_EQ(floor->shape->fill.scaleY, 32.0f / 120);
  EXPECT_EQ(floor->shape->strokeWidth, 0);
  // The drawn shape must begin where its points begin, at 0, 200. If it were centred on its own
  // origin, picture and body would drift apart.
  const auto b = floor->shape->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, 0);
  EXPECT_FLOAT_EQ(b.yMin, 200);
  // The relative path "m 600,250 100,0 0,70 -100,0 z" is the box 600..700 x 250..320.
  const TerrainPolygonRef box = lvl.displayPolys[1];
  EXPECT_EQ(box->points, (std::vector<float>{600, 250, 700, 250, 700, 320, 600, 320}));
  // Bodies: a downward ray meets the floor at 200 and the box at 250.
  world().step(1.0 / 60);
  auto hits = world().rayCast(100, 0, 100, 400);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].y, 200, 0.05);
  EXPECT_EQ(hits[0].body->type, "static");
  // The colour is c2 from the settings, split into numbers: ff is 255, 80 is 128 and 00 is 0.
  const auto color = game::fieldsOf(*hits[0].body).color.value_or(std::array<int, 3>{});
  EXPECT_EQ(color, (std::array<int, 3>{255, 128, 0}));
  // x 650 is halfway along the box, so the ray meets its flat top and no corner.
  hits = world().rayCast(650, 0, 650, 400);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].y, 250, 0.05);
  EXPECT_TRUE(world().rayCast(450, 0, 450, 400).empty()) << "the noCol path built nothing";
  // Terrain with edgeHeight 0 is outlined in c2.
  auto g2 = engine::newGroup();
  // A copy, because the fixture's settings are const and the first build used them.
  nlohmann::json flat = cc;
  flat["edgeHeight"] = 0;
  // The world isn't cleared here, so the bodies of both builds now lie on top of each other. Only
  // the drawn shape is looked at from here on.
  BuiltLevel outlined = levelCreator::create(*g2, load("precedence.svg"), false, &flat);
  EXPECT_EQ(outlined.displayPolys[0]->shape->strokeWidth, 3);
}

TEST_F(LevelBuild, AFileSavedByAnSvgEditorBuildsAsDrawn) {
  BuiltLevel lvl = levelCreator::create(*group, load("inkscape.svg"), false, &cc);
  EXPECT_EQ(*lvl.startX, 80);
  ASSERT_EQ(lvl.displayPolys.size(), 3u);
  EXPECT_EQ(lvl.displayPolys[0]->points, (std::vector<float>{0, 200, 300, 200, 300, 320, 0, 320}));
  // The L is drawn as one outline of six points even though its body is made of two pieces.
  EXPECT_EQ(lvl.displayPolys[1]->points,
            (std::vector<float>{400, 180, 520, 180, 520, 230, 460, 230, 460, 320, 400, 320}));
  EXPECT_EQ(lvl.displayPolys[2]->points,
            (std::vector<float>{700, 250, 750, 210, 800, 250, 800, 320, 700, 320}));
  ASSERT_EQ(lvl.parts.size(), 4u)
      << "the object and three terrain bodies (the L split in two pieces)";
  EXPECT_FLOAT_EQ(lvl.parts[0].object->fill.color.a, 0.75f);
  world().step(1.0 / 60);
  // x 500 is under the short arm of the L, which spans y 180 to 230 there, so this ray misses the
  // long leg at 400 to 460.
  auto hits = world().rayCast(500, 0, 500, 400);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].y, 180, 0.05);
  // Aimed at the peak of the roof, the point 750, 210, which is higher than the shoulders at 250.
  hits = world().rayCast(750, 0, 750, 400);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].y, 210, 0.05);
}

TEST(LevelStyle, ReadsColourAndOpacityAsSvgMeansThem) {
  struct Case {
    const char* style;
    const char* color;
    float opacity;
    // Matters to the builder, which drops a rect whose style gives no opacity; an opacity of 1
    // written out is therefore not the same as none.
    bool hasOpacity;
  };
  // opacity and fill-opacity are multiplied, so 0.5 and 0.5 give 0.25, in either order with the
  // fill. Colours come back in lower case with six digits, #abc as #aabbcc, and as black when
  // absent or none. An opacity that can't be read counts as 1 but still as present, and so does a
  // lone stroke-opacity.
  const Case cases[] = {
      {"fill:#ff0000;fill-opacity:0.5", "#ff0000", 0.5f, true},
      {"fill:#ff0000;opacity:1;stroke:none", "#ff0000", 1, true},
      {"fill:#ff0000;opacity:0.25", "#ff0000", 0.25f, true},
      {"opacity:0.5;fill:#00FF00;fill-opacity:0.5", "#00ff00", 0.25f, true},
      {" fill : #abc ; stroke-opacity:0.3", "#aabbcc", 1, true},
      {"fill:#123456", "#123456", 1, false},
      {"", "#000000", 1, false},
      {"fill:none;opacity:bad", "#000000", 1, true},
  };
  for (const Case& c : cases) {
    const StyleColor s = readStyle(c.style);
    EXPECT_EQ(s.color, c.color) << c.style;
    EXPECT_FLOAT_EQ(s.opacity, c.opacity) << c.style;
    EXPECT_EQ(s.hasOpacity, c.hasOpacity) << c.style;
  }
}

TEST(LevelPathData, AbsoluteRelativeLinesAndClosing) {
  using P = std::vector<float>;
  struct Case {
    const char* d;
    P points;
    // False unless a row says otherwise, so a row names only the flags its path should raise.
    bool curves = false, extra = false, malformed = false;
  };
  // Relative steps add up: from 10,10 the steps 20,0 then 0,20 then -20,0 give 30,10 then 30,30
  // then 10,30. Numbers may run together: a minus or a second dot starts a new one, so "30-5" is
  // 30 and -5, and ".5.5" is 0.5 twice. A curve leaves only its end point, a second subpath is
  // dropped, and a stray letter keeps the points read before it; each of these raises its flag.
  const Case cases[] = {
      {"M 0,200 300,200 300,320 0,320 Z", {0, 200, 300, 200, 300, 320, 0, 320}},
      {"M 0,200 300,200  300,320 0,320 Z", {0, 200, 300, 200, 300, 320, 0, 320}},  // two spaces
      {"m 10,10 20,0 0,20 -20,0 z", {10, 10, 30, 10, 30, 30, 10, 30}},
      {"M10 10L30 10L30 30L10 30Z", {10, 10, 30, 10, 30, 30, 10, 30}},
      {"M 10,10 H 30 V 30 H 10 Z", {10, 10, 30, 10, 30, 30, 10, 30}},
      {"m 10,10 h 20 v 20 h -20 z", {10, 10, 30, 10, 30, 30, 10, 30}},
      {"M 10,10 l 20,0 l 0,20 L 10,30 z", {10, 10, 30, 10, 30, 30, 10, 30}},
      {"M10,10 30,10 30-5 1e1,3e1z", {10, 10, 30, 10, 30, -5, 10, 30}},
      {"M.5.5 10.5.5 10.5 10z", {0.5f, 0.5f, 10.5f, 0.5f, 10.5f, 10}},
      {"M 0,0 C 5,5 10,5 20,0 L 20,20 Z", {0, 0, 20, 0, 20, 20}, true},
      {"M 0,0 10,0 10,10 Z M 50,50 60,50 60,60 Z", {0, 0, 10, 0, 10, 10}, false, true},
      {"M 0,0 10,0 10,10 x", {0, 0, 10, 0, 10, 10}, false, false, true},
      {"", {}},
  };
  for (const Case& c : cases) {
    const PathRead r = readPathData(c.d);
    P flat;
    // Flattened to x, y pairs so that a whole outline can be compared with the table in one go.
    for (const auto& p : r.points) flat.push_back(p.x), flat.push_back(p.y);
    EXPECT_EQ(flat, c.points) << c.d;
    EXPECT_EQ(r.hadCurves, c.curves) << c.d;
    EXPECT_EQ(r.extraSubpaths, c.extra) << c.d;
    EXPECT_EQ(r.malformed, c.malformed) << c.d;
  }
}

TEST_F(LevelBuild, BrokenRectsAndPathsAreSkippedNotFatal) {
  // In order: a rect without a height, one whose x is no number, a path of two points that
  // encloses nothing, an outline that crosses itself, and a sound rect with a time of 0. Each must
  // be passed over, or built as far as it can be, without stopping those after it.
  BuiltLevel lvl = levelCreator::create(*group, parse(R"(<svg>
      <rect x="1" y="2" width="3" style="opacity:1"/>
      <rect x="a" y="2" width="3" height="4" style="opacity:1"/>
      <path d="M 0,0 10,0"/>
      <path d="M 0,0 10,10 10,0 0,10 Z"/>
      <rect x="0" y="0" width="5" height="5" style="opacity:1" time="0" targetX="10"/>
    </svg>)"),
                                        false, &cc);
  EXPECT_FALSE(lvl.goal) << "no level element: nothing from it";
  ASSERT_EQ(lvl.parts.size(), 1u) << "only the last rect builds; the crossed path has no body";
  // Distance over a time of 0 would be infinite, and the object's position with it after the first
  // move.
  EXPECT_TRUE(std::isfinite(lvl.moving[0]->xSpeed)) << "a time of 0 does not divide by zero";
  EXPECT_EQ(lvl.displayPolys.size(), 1u) << "the crossed outline is still drawn";
}

TEST_F(LevelBuild, PickupsMoveAndHideAsTheDroneGoesBy) {
  BuiltLevel lvl = levelCreator::create(*group, load("precedence.svg"), false, &cc);
  PickupRef spark = lvl.sparks[2];  // at x 705
  // Read from the pickup rather than assumed, so the test holds for any starting value.
  const double life = spark->lifeTime;
  // The argument is the drone's x. At 501 units away the spark hides and its lifeTime stands
  // still; at the same x it shows again and lifeTime goes up by one per update.
  spark->update(705 + 501);
  EXPECT_FALSE(spark->group->isVisible);
  EXPECT_EQ(spark->lifeTime, life);
  spark->update(705);
  EXPECT_TRUE(spark->group->isVisible);
  EXPECT_EQ(spark->lifeTime, life + 1);
  PickupRef orb = lvl.sparks[0];
  const double orbLife = orb->lifeTime;
  orb->update(99999);
  EXPECT_EQ(orb->lifeTime, orbLife + 1) << "orbs ignore the drone";
  // The angle is worked out from lifeTime, at 1.5 for each update, not added up from the previous
  // angle.
  EXPECT_FLOAT_EQ(orb->image->rotation, static_cast<float>((orbLife + 1) * 1.5));
  EXPECT_FALSE(orb->taken());
  // The pickup keeps no flag of its own: taken reads the one in the body's fields, so setting it
  // there is enough.
  game::fields(*orb->group->body).taken = true;
  EXPECT_TRUE(orb->taken());
  // The level's list still holds the pickup after its group has left the display, so a late update
  // can reach it and has to leave lifeTime alone.
  spark->group->removeSelf();
  spark->update(705);  // removed: nothing happens
  EXPECT_EQ(spark->lifeTime, life + 1);
}

TEST_F(LevelBuild, MoveLevelShiftsEveryPart) {
  BuiltLevel lvl = levelCreator::create(*group, load("objects.svg"), false, &cc);
  levelCreator::moveLevel(lvl, 100);
  // The first object was built at x 30, so a shift of 100 puts it at 130.
  EXPECT_FLOAT_EQ(lvl.parts[0].object->x, 130);
  EXPECT_EQ(levelCreator::reverseTable(std::vector<int>{1, 2, 3}), (std::vector<int>{3, 2, 1}));
}

}  // namespace
