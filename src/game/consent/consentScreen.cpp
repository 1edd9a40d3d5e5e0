/*
 * Asks for consent to personalised advertisements and leads on to the next scene. create lays out
 * the texts, buttons and sliding drone and ties their touches to answer or learnMore. answer
 * stores the choice, starts the ad wrapper and changes scene, in that order. Its answered_ flag
 * belongs to the screen object and is not reset when the screen is shown again, so a further
 * answer needs a new object.
 */
#include "game/consent/consentScreen.h"

#include <engine/runtime.h>
#include <engine/system.h>
#include <engine/tween.h>

#include "config.h"
#include "game/Vungle.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::consent::consentScreen {

using global::GAME;
using global::screen;

std::string bodyText(const std::string& networkName, const std::string& maker) {
  return std::string(config::kGameName) + " is a game made by " + maker +
         " that is free to use. It displays ads through " + networkName +
         " and its partners. They may collect and process personal data such as device "
         "identifiers, location data and other demographic and interest data to provide "
         "advertising experience tailored to you. By consenting to this improved ad "
         "experience,  you'll see ads that " +
         networkName + " and its partners believe are more relevant to you.";
}

// The match is exact: any string other than lower-case "android" gets the other page.
std::string privacyUrl(const std::string& platform) {
  return platform == "android" ? config::kPrivacyUrlAndroid : config::kPrivacyUrlOther;
}

// The two names must match registered scenes, and answer compares the result with
// "game.playButtons" to decide whether to send a level along, so a renamed scene has to change in
// both places.
std::string nextScene(bool introFinished) {
  return introFinished ? "game.titleScreen" : "game.playButtons";
}

namespace {

constexpr engine::Color kGrey{90 / 255.f, 90 / 255.f, 90 / 255.f, 1};
constexpr engine::Color kDark{30 / 255.f, 30 / 255.f, 30 / 255.f, 1};

// Makes a label in one solid colour. A width of 0 keeps the text on one line; any other width is
// the box it wraps in.
std::shared_ptr<engine::Text> text(engine::Group& v, const std::string& s, float size, float x,
                                   float y, float width, engine::Color c,
                                   engine::TextAlign align = engine::TextAlign::Center) {
  auto t = hovixUI::newLabel(&v, s, size, x, y, width, align);
  t->fill = engine::Paint::solid(c);
  return t;
}

// A handler acting when a touch ends on the object; every phase is taken.
template <class F>
void onRelease(engine::DisplayObject& o, F fn) {
  // fn is copied into the handler, so it outlives this call; what it captures by pointer, such as
  // the screen, must live as long as the object does.
  o.onTouch = [fn](const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended) fn();
    return true;
  };
}

}  // namespace

void ConsentScreen::create(const engine::SceneParams&) {
  engine::Group& v = view();
  auto frame = engine::newImage(&v, "assets/consent/textRect.png", 294, 189.5f);
  frame->x = 240;
  frame->y = 110;
  // A text in a box 200 by 100 sits at the top of its box.
  auto welcome = text(v, "WELCOME!", 22, 240, 75 - 50, 200, kGrey);
  // With the anchor at the top, y is the upper edge of the box: a height of 100 centred on 75
  // starts at 75 - 50 = 25.
  welcome->anchorY = 0;
  body_ = text(v, bodyText(config::kAdNetworkDisplayName, config::kMakerName), 10, 240, 100, 250,
               kGrey, engine::TextAlign::Left);
  body_->name = "body";
  // Centred on one line: the 50-unit box of the design is narrower than the words in our font.
  learn_ = text(v, "Learn more", 10, 240, 152, 0, {38 / 255.f, 132 / 255.f, 190 / 255.f, 1});
  learn_->name = "learnMore";
  age_ = text(v,
              "By agreeing, you confirm that you are over the age of 16 and would like a "
              "personalized ad experience.",
              9, 240, 176, 200, kGrey);
  age_->name = "age";

  drone_ = engine::newImage(&v, "assets/titlebot.png", 192, 192);
  drone_->name = "titlebot";
  drone_->x = screen.left + 95;
  drone_->y = screen.bottom - 55;
  drone_->rotation = 10;
  // The drone is made after the frame and the texts, so it has to be sent behind them or it would
  // cover them.
  drone_->toBack();
  // The resting place is kept as the tween's goal before the drone is moved out. At 400 left of
  // the edge, a picture 192 wide is wholly out of view when the slide begins.
  const float droneX = drone_->x;
  drone_->x = screen.left - 400;
  engine::TweenOptions slide;
  slide.delay = kDroneDelayMs;
  slide.time = kDroneSlideMs;
  slide.easing = engine::Easing::OutExpo;
  // Tied to the scene's life and not to one showing, as the slide is started once, in create.
  slide.owner = life();
  engine::tweenTo(drone_, {{"x", droneX}}, slide);

  agree_ = engine::newImage(&v, "assets/consent/agreeBtn.png", 134.5f, 55);
  agree_->name = "agree";
  agree_->x = 240;
  agree_->y = 240;
  yes_ = text(v, "YES, I AGREE", 17, 240, 240, 200, kDark);
  yes_->name = "yes";
  go_ = text(v, "LET\u2019S GO!", 9, 240, 253, 0, kDark);
  go_->name = "letsGo";
  decline_ = engine::newImage(&v, "assets/consent/nothanksBtn.png", 72, 27.5f);
  decline_->name = "decline";
  decline_->x = 240;
  decline_->y = 288;
  no_ = text(v, "NO, THANKS*", 9, 240, 290, 200, {30 / 255.f, 30 / 255.f, 90 / 255.f, 1});
  no_->alpha = 120 / 255.f;
  no_->name = "no";
  text(v,
       "*I understand that I will still see ads, but they may not be as relevant to my "
       "interests.",
       9, 240, screen.bottom - 10, 350, kGrey);

  // The captions lie on top of the picture, so a tap on either of them has to give the same answer
  // as a tap beside them.
  onRelease(*agree_, [this] { answer(true); });
  onRelease(*yes_, [this] { answer(true); });
  onRelease(*go_, [this] { answer(true); });
  onRelease(*no_, [this] { answer(false); });
  onRelease(*learn_, [this] { learnMore(); });
  onRelease(*age_, [this] { learnMore(); });
}

bool ConsentScreen::answer(bool yes) {
  if (answered_) return false;
  // The answer is saved before the ad wrapper starts, so that init can already find it. Without a
  // wrapper the answer is still saved and the game goes on.
  GAME->saveConsent(yes);
  if (global::VUNGLE) global::VUNGLE->init();
  const std::string next = nextScene(GAME->getIntroFinished());
  engine::SceneChange change;
  // On a first run the next scene is handed the intro level as its data; the title screen gets
  // none.
  if (next == "game.playButtons") change.params.data = GAME->introLevel;
  engine::gotoScene(next, std::move(change));
  answered_ = true;
  return true;
}

// Leaves answered_ alone, so the question is still open when the player comes back from the page.
void ConsentScreen::learnMore() { engine::openUrl(privacyUrl(engine::platformName())); }

void ConsentScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  global::setBackColor(global::color.mainBack);
  if (phase != engine::ScenePhase::Did) return;
  // showLife covers a single showing, so the listener is added afresh each time the screen
  // appears.
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
  global::roundTransitionCancel();
}

// The per-frame handler ends with showLife when the screen starts to hide.
void ConsentScreen::hide(engine::ScenePhase) {}

void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<ConsentScreen>(); });
}

}  // namespace game::consent::consentScreen
