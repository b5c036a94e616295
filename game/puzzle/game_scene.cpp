// The game screen's assembly: set-up, the enter and exit hooks, the level music, the sound
// function and the navigation buttons.
#include "game/puzzle/game_scene.h"

#include <cstdlib>
#include <ctime>

#include "engine/armature/armature_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/common_item.h"
#include "game/core/scene_routes.h"
#include "game/core/setting_keys.h"
#include "game/services/ad_service.h"
#include "game/services/native_launcher.h"

namespace {

constexpr const char* kFont = "Font/nikumaru.otf";
constexpr engine::Color4 kInk{90, 61, 27, 255};

// A button alone in its group at the origin, so the button's position is its screen position.
engine::ButtonGroup* addButton(engine::Node* parent, int z, const char* normal, const char* pushed,
                               engine::ImageButton::Handler handler, engine::ImageButton** item = nullptr) {
  // The handler may be null: the hint, share, review and window buttons are built that way and get
  // theirs later. A caller that needs the button again passes item or goes through buttonOf.
  engine::ImageButton* button = engine::ImageButton::create(normal, pushed, std::move(handler));
  engine::ButtonGroup* group = engine::ButtonGroup::create({button});
  group->setPosition(0, 0);
  parent->addChild(group, z);
  if (item) *item = button;
  return group;
}

// The cast holds only for groups made by addButton, which puts a single ImageButton in each. An
// empty group would have no front child to return.
engine::ImageButton* buttonOf(engine::ButtonGroup* group) {
  return static_cast<engine::ImageButton*>(group->children().front());
}

// Hidden from the start. The window's buttons are separate children of the screen, not of this
// sprite, so hiding or showing the window leaves them as they are.
engine::Sprite* addWindow(engine::Node* parent, int z, const char* picture, engine::Vec2 at) {
  engine::Sprite* window = engine::Sprite::create(picture);
  window->setPosition(at);
  window->setVisible(false);
  parent->addChild(window, z);
  return window;
}

}  // namespace

GameScene* GameScene::create() { return engine::createAndInit<GameScene>(); }

// If create() gives null, the scene is still returned, just without a game layer in it.
engine::Scene* GameScene::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (GameScene* layer = create()) scene->addChild(layer);
  return scene;
}

GameScene::~GameScene() = default;

// Integer division groups the stages by 25: stages 1 to 25 give (0..24) / 25 + 1 = 1, stage 26
// gives 25 / 25 + 1 = 2 and stage 100 gives 99 / 25 + 1 = 4. Stage numbers start at 1.
int GameScene::levelOf(int stageNo) { return (stageNo - 1) / 25 + 1; }

std::string GameScene::backgroundFor(int level) {
  return "back/Game/Background/Stage" + std::to_string(level) + ".png";
}

std::string GameScene::musicFor(int level) { return "sound/Game" + std::to_string(level) + ".ogg"; }

// The order matters: visibleSize must be known before makeElements, which lays everything out from
// it, and the shapes, sizes and board edges must be ready before makeNeko places the pieces.
bool GameScene::init() {
  if (!Layer::init()) return false;
  CommonItem* common = CommonItem::sharedCommonItem();
  engine::Director* director = engine::Director::get();

  visibleSize = director->visibleSize();
  // A height of exactly 640 still counts as short and gets no banner space.
  bannerSpace = visibleSize.height > 640 ? 75.0f : 0.0f;

  // The ending's confetti, for every stage.
  for (int colour = 0; colour < 6; ++colour) {
    // The name is both the folder and the file, so colour 2 loads
    // "Conplete/Orenge/Orenge.ExportJson". createKamihubuki later creates its armature by the same
    // name, so the spelling has to match in both places.
    const std::string name = armatureName(colour);
    engine::ArmatureLibrary::shared().addFile("Conplete/" + name + "/" + name + ".ExportJson");
  }

  // The listener is live before the screen has entered; the began and moved handlers turn touches
  // away until onEnter sets isEntered.
  auto listener = engine::TouchListener::create();
  listener->onBegan = [this](const engine::Touches& t) { onTouchesBegan(t); };
  listener->onMoved = [this](const engine::Touches& t) { onTouchesMoved(t); };
  listener->onEnded = [this](const engine::Touches& t) { onTouchesEnded(t); };
  addTouchListener(std::move(listener));

  const int level = levelOf(common->stageNo);
  makeElements(level);
  startLevelMusic(level);
  // Chooses between the two cat sounds.
  srand48(std::time(nullptr));

  isEntered = isHold = isMoved = isCatchShown = isBusy = isSceneChanging = isBannerShown = isHintShown = false;
  catchOffsetX = catchOffsetY = 0;
  reviewFlag = director->store().getInt(setting_keys::kReview, 0);

  initNekoBlockSize();
  initNekoSize();

  const Layout layout = layoutFor(visibleSize);
  // 10 columns of 47 make 470 points and 11 rows make 517. The touch code finds a cell by dividing
  // the distance from boardLeft or boardTop by the same kCell.
  boardWidth = kCols * kCell;
  boardHeight = kRows * kCell;
  boardLeft = layout.boardLeft;
  boardRight = layout.boardRight;
  boardTop = layout.boardTop;
  boardBottom = layout.boardBottom;
  boardTopY = layout.boardTopY;

  makePanel();
  makeNeko();
  // The banner request joins here with the game-screen banner.
  return true;
}

// Drawing order by z: background 10, top buttons and stage number 20, pieces 30 (set in makeNeko),
// drag picture 50, clear panel 110 with its buttons at 120, hint window 1000, review window 1010,
// hint confirmation 1020, each with its buttons one above, and confetti 5000. A new node has to
// fit into this ladder.
void GameScene::makeElements(int level) {
  CommonItem* common = CommonItem::sharedCommonItem();
  const float w = visibleSize.width, h = visibleSize.height;
  const Layout layout = layoutFor(visibleSize);

  backSprite = engine::Sprite::create(backgroundFor(level));
  backSprite->setPosition(w / 2, h / 2);
  addChild(backSprite, 10);

  // Empty until showCatch gives it the held piece's picture. The top-left anchor is the same as
  // the pieces' own, so the offsets showCatch takes from the piece's position lay the picture
  // exactly over it.
  catchSprite = engine::Sprite::createEmpty();
  catchSprite->setAnchorPoint({0, 1});
  catchSprite->setPosition(0, 0);
  catchSprite->setVisible(false);
  addChild(catchSprite, 50);

  // Title, Retry and Hint in a row at the top left.
  titleMenu = addButton(this, 20, "back/Button_Title.png", "back/Button_Title_Push.png",
                        [this](engine::ImageButton* b) { tapTitle(b); });
  engine::ImageButton* title = buttonOf(titleMenu);
  const engine::Size titleSize = title->contentSize();
  // Positions are button centres, so half the size is added to the margins: 12 from the left edge
  // and 25 from the top.
  title->setPosition(titleSize.width / 2 + 12, h - 25 - titleSize.height / 2);
  const float titleY = title->position().y;

  retryMenu = addButton(this, 20, "back/Button_Retry.png", "back/Button_Retry_Push.png",
                        [this](engine::ImageButton* b) { tapRetry(b); });
  engine::ImageButton* retry = buttonOf(retryMenu);
  // Each button is placed from its left neighbour's centre and both half widths, leaving a gap of
  // 5. A picture of another width shifts the buttons after it without further changes.
  retry->setPosition(title->position().x + titleSize.width / 2 + 5 + retry->contentSize().width / 2, titleY);

  // The hint flow binds its handler to this button.
  hintMenu = addButton(this, 20, "back/Button_Hint.png", "back/Button_Hint_Push.png", nullptr);
  engine::ImageButton* hint = buttonOf(hintMenu);
  hint->setPosition(retry->position().x + retry->contentSize().width / 2 + 5 + hint->contentSize().width / 2, titleY);
  // Stage 100 has no Hint button. It is still created and placed, so code that uses hintMenu finds
  // it on every stage.
  hintMenu->setVisible(common->stageNo != 100);

  stageCaption = engine::Label::create("ステージ", kFont, 24);
  stageCaption->setTextColor(kInk);
  // Anchored at the right edge, so the text ends 18 points from the screen's side and a longer
  // number grows to the left.
  stageCaption->setAnchorPoint({1, 0.5f});
  stageCaption->setPosition(w - 18, titleY + 18);
  addChild(stageCaption, 20);

  stageNoLabel = engine::Label::create(std::to_string(common->stageNo), kFont, 24);
  stageNoLabel->setTextColor(kInk);
  stageNoLabel->setAnchorPoint({1, 0.5f});
  stageNoLabel->setPosition(w - 18, titleY - 18);
  addChild(stageNoLabel, 20);

  // The clear panel waits one screen width to the right of its place.
  clearBack = engine::Sprite::create("back/StageClear/Back_Stageclear.png");
  clearBack->setAnchorPoint({0.5f, 0});
  clearBack->setPosition(w / 2 + w, 0);
  addChild(clearBack, 110);

  clearEndMenu = addButton(
      this, 120, "back/StageClear/Button_Stop.png", "back/StageClear/Button_Stop_Push.png",
      [this](engine::ImageButton* b) { tapEnd(b); }, &clearEndItem);
  // The clear buttons wait off screen with the panel. Less the screen width w, their places are x
  // = 80, w / 2 and 400.
  clearEndItem->setPosition(w + 80, layout.clearY);

  // The share flow binds its handler to this button.
  clearTwitterMenu = addButton(this, 120, "back/StageClear/Button_Twitter.png",
                               "back/StageClear/Button_Twitter_Push.png", nullptr, &clearTwitterItem);
  clearTwitterItem->setPosition(w / 2 + w, layout.clearY);

  clearNextMenu = addButton(this, 120, "back/StageClear/Button_Next.png", "back/StageClear/Button_Next_Push.png",
                            [this](engine::ImageButton* b) { tapNextStage(b); });
  buttonOf(clearNextMenu)->setPosition(w + 400, layout.clearY);

  // The review and hint windows are built hidden in their places; their flows bind the buttons.
  const float midY = layout.midY;
  reviewWindow = addWindow(this, 1010, "back/Review/Review_Window.png", {w / 2, midY});
  reviewAfterMenu = addButton(this, 1011, "back/Review/Review_Kondo.png", "back/Review/Review_Kondo_Push.png", nullptr);
  engine::ImageButton* later = buttonOf(reviewAfterMenu);
  later->setPosition(w / 2, reviewWindow->position().y);
  reviewMenu = addButton(this, 1011, "back/Review/Review_Neko.png", "back/Review/Review_neko_Push.png", nullptr);
  engine::ImageButton* review = buttonOf(reviewMenu);
  // Stacked under the other button with a gap of 15 between their edges.
  review->setPosition(w / 2,
                      later->position().y - later->contentSize().height / 2 - 15 - review->contentSize().height / 2);

  hintWindow = addWindow(this, 1000, "back/DougaWindow/Hint_Win.png", {w / 2, midY});
  hintHelpMenu = addButton(this, 1001, "back/DougaWindow/HintHelp.png", "back/DougaWindow/HintHelp_Mask.png", nullptr);
  engine::ImageButton* help = buttonOf(hintHelpMenu);
  help->setPosition(w / 2, hintWindow->position().y + 55);
  hintYesMenu = addButton(this, 1001, "back/DougaWindow/Douga2.png", "back/DougaWindow/Douga2_Push.png", nullptr);
  buttonOf(hintYesMenu)->setPosition(w / 2, help->position().y - 100);
  hintNoMenu = addButton(this, 1001, "back/DougaWindow/Close.png", "back/DougaWindow/Close_Mask.png", nullptr);
  // 60 points above the window's bottom edge, whatever the picture's height.
  buttonOf(hintNoMenu)->setPosition(w / 2, hintWindow->position().y - hintWindow->contentSize().height / 2 + 60);

  hintConfirmWindow = addWindow(this, 1020, "back/DougaWindow/Hintmiru_Win.png", {w / 2, midY});
  hintYes2Menu = addButton(this, 1021, "back/DougaWindow/Bmiru.png", "back/DougaWindow/Bmiru_p.png", nullptr);
  engine::ImageButton* see = buttonOf(hintYes2Menu);
  see->setAnchorPoint({0.5f, 0});
  see->setPosition(w / 2, hintConfirmWindow->position().y);
  hintNo2Menu = addButton(this, 1021, "back/DougaWindow/Bminai.png", "back/DougaWindow/Bminai_p.png", nullptr);
  engine::ImageButton* dontSee = buttonOf(hintNo2Menu);
  dontSee->setAnchorPoint({0.5f, 0});
  // Both buttons are anchored at their bottom edge here. With pictures of equal height the two
  // half heights add up to one whole, which leaves a gap of 15 + 25 = 40.
  dontSee->setPosition(w / 2,
                       see->position().y - see->contentSize().height / 2 - 15 - dontSee->contentSize().height / 2 - 25);

  // The groups are hidden one by one because they hang on the screen, not on the windows. Whoever
  // shows a window must show its groups as well.
  for (engine::Node* hidden :
       {reviewAfterMenu, reviewMenu, hintHelpMenu, hintYesMenu, hintNoMenu, hintYes2Menu, hintNo2Menu})
    hidden->setVisible(false);
}

void GameScene::startLevelMusic(int level) {
  CommonItem* common = CommonItem::sharedCommonItem();
  // With sound off, bgmNo is left alone too, so it never names a track that was not started here.
  if (common->soundOff != 0) return;
  engine::AudioEngine& audio = engine::Director::get()->audio();
  // The level's track keeps playing across its stages and across retries.
  if (common->bgmNo != level) {
    // bgmNo lives in the shared CommonItem and outlasts this screen. Going from stage 24 to 25
    // stays in level 1 and keeps the track; going on to 26 makes the level 2 and starts the new
    // one.
    const std::string music = musicFor(level);
    audio.setMusicVolume(1.0f);
    audio.preloadMusic(music);
    audio.playMusic(music, true);
    common->bgmNo = level;
  }
  audio.setEffectsVolume(1.0f);
}

void GameScene::onEnter() {
  Layer::onEnter();
  isEntered = true;
}

// Stops this layer's timers and actions, so none of them fires on a screen that has been left.
void GameScene::onExit() {
  Layer::onExit();
  unscheduleAll();
  stopAllActions();
}

void GameScene::soundPlay(const std::string& path) {
  if (CommonItem::sharedCommonItem()->soundOff != 0) return;
  engine::Director::get()->audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void GameScene::leaveTo(engine::Scene* next) { engine::Director::get()->replaceSceneWithFade(next, 0.7); }

// True tells the caller that the tap is used up. Both the flag and the banner node are needed, so
// a banner that is flagged but not in the tree leaves the button its normal work.
bool GameScene::openBannerInstead() {
  // After a clear with the banner shown, the top buttons open the banner's link.
  if (!isBannerShown || !childByTag(kBannerTag)) return false;
  soundPlay("sound/button.ogg");
  NativeLauncher::openURL(bannerURL.c_str());
  return true;
}

void GameScene::tapTitle(engine::ImageButton*) {
  // The banner test comes before the isBusy and isWindowOpen tests, so the link opens even while
  // those block the button itself. During the clear effect neither happens.
  if (isClearEffect || openBannerInstead()) return;
  if (!isEntered || isBusy || isWindowOpen) return;
  isBusy = true;  // stays set: the screen is being left
  CommonItem* common = CommonItem::sharedCommonItem();
  soundPlay("sound/button.ogg");
  if (common->soundOff == 0) engine::Director::get()->audio().stopMusic();
  AdService::shared().setVisibility(common->rectViewId, false);
  common->sceneNo = 0;
  leaveTo(createTitleScene());
}

void GameScene::tapRetry(engine::ImageButton*) {
  if (isClearEffect || openBannerInstead()) return;
  if (!isEntered || isBusy || isWindowOpen) return;
  isBusy = true;
  soundPlay("sound/button.ogg");
  // Board cells, drawn hints, the music and the windows stay as they are.
  for (int i = 0; i < nekoTotal; ++i)
    if (engine::Node* piece = childByTag(kNekoTag + i)) removeChild(piece);
  // makeNeko appends to these lists, so they must be empty first, or the old entries would keep
  // the low indexes that the new pieces' tags refer to. The sprites are removed before this, while
  // nekoTotal still holds the old count.
  nekoKind.clear();
  nekoSprite.clear();
  nekoRot.clear();
  nekoCol.clear();
  nekoRow.clear();
  makeNeko();
  isBusy = false;
}

// Leaves from the clear panel: unlike Title, it also brings the banner ad view back.
void GameScene::tapEnd(engine::ImageButton*) {
  if (isClearEffect) return;
  CommonItem* common = CommonItem::sharedCommonItem();
  soundPlay("sound/button.ogg");
  AdService::shared().setVisibility(common->bannerViewId, true);
  AdService::shared().setVisibility(common->rectViewId, false);
  common->sceneNo = 0;
  if (common->soundOff == 0) engine::Director::get()->audio().stopMusic();
  leaveTo(createTitleScene());
}

void GameScene::tapNextStage(engine::ImageButton*) {
  if (isSceneChanging || isClearEffect) return;
  // Never cleared here, so a second tap during the 0.7 second fade cannot start another change of
  // scene.
  isSceneChanging = true;
  CommonItem* common = CommonItem::sharedCommonItem();
  soundPlay("sound/button.ogg");
  AdService::shared().setVisibility(common->bannerViewId, true);
  AdService::shared().setVisibility(common->rectViewId, false);
  // Stage select walks the bear on to the next stage; the level music goes on.
  common->toNextStage = 1;
  common->sceneNo = 1;
  leaveTo(createStageSelectScene());
}
