// The puzzle screen: the level's background, the play grid with the stage's board cells and
// pieces, the Title/Retry/Hint buttons and the stage number, the clear panel, and the hint and
// review windows. One source file per concern: game_scene.cpp (assembly, hooks, navigation),
// board.cpp, tray.cpp, touch.cpp, clear.cpp, confetti.cpp.
//
// The screen's state is plain data on purpose: the scene tests read it while they drive the
// screen with real touches.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/touch/touch.h"
#include "game/puzzle/neko_shapes.h"

namespace engine {
class ButtonGroup;
class ImageButton;
class Label;
class Sprite;
}  // namespace engine

class GameScene : public engine::Layer {
 public:
  static constexpr int kCols = 10;
  static constexpr int kRows = 11;
  static constexpr int kCell = 47;
  static constexpr float kHeader = 78;  // the buttons and the stage number above the grid
  static constexpr int kPanelTag = 1000;
  static constexpr int kNekoTag = 3000;
  static constexpr int kBannerTag = 9999;
  static constexpr double kTapTime = 0.6;  // a shorter hold that stays in its cell turns the piece
  static constexpr int kConfettiCount = 150;

  // Builds, sets up and hands over a new screen; null when the layer's own set-up fails.
  static GameScene* create();
  // A new scene holding a new game screen as its only child.
  static engine::Scene* createScene();

  // Where everything goes for a visible size (W, H), in points.
  struct Layout {
    float bannerSpace = 0;  // 75 on screens taller than 640, kept free for the ad banner
    float boardLeft = 0, boardRight = 0;
    float boardTop = 0, boardBottom = 0;  // touch coordinates, y down from the top
    float boardTopY = 0;                  // drawing coordinates, y up
    float midY = 0;                       // middle of the screen above the banner space
    float clearY = 0;                     // height of the clear panel's buttons
  };
  static Layout layoutFor(engine::Size visible);

  // Level 1..4 of a stage, and what the level chooses.
  static int levelOf(int stageNo);
  static std::string backgroundFor(int level);
  static std::string musicFor(int level);

  // The five random draws of one confetti piece, turned into its fall.
  struct KamihubukiPlan {
    float startX = 0, endX = 0;
    float fallTime = 0, delay = 0;
    int colour = 0;  // 0..5: Blue, Green, Orenge, Pink, Purple, Yellow
  };
  static KamihubukiPlan planKamihubuki(const std::uint32_t draws[5]);
  static const char* armatureName(int colour);
  static const char* movementName(int colour);

  // Engine hooks.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  ~GameScene() override;

  // Shapes and board (board.cpp).
  void initNekoBlockSize();
  void initNekoSize();
  // Top-left corner of cell (col, row) in drawing coordinates.
  engine::Vec2 getPos(int col, int row) const;
  void makePanel();

  // Pieces in their starting layout (tray.cpp).
  void makeNeko();

  // Touches on the pieces (touch.cpp).
  void onTouchesBegan(const engine::Touches& touches);
  void onTouchesMoved(const engine::Touches& touches);
  void onTouchesEnded(const engine::Touches& touches);

  // Solution check and the stage clear (clear.cpp).
  bool chkAnswer() const;
  void playClearSequence();

  // One piece of the final stage's confetti (confetti.cpp).
  void createKamihubuki();

  // Buttons (game_scene.cpp).
  void tapTitle(engine::ImageButton* sender);
  void tapRetry(engine::ImageButton* sender);
  void tapEnd(engine::ImageButton* sender);
  void tapNextStage(engine::ImageButton* sender);

  // Plays an effect once unless sound is off.
  void soundPlay(const std::string& path);

  // Screen.
  engine::Size visibleSize;
  float bannerSpace = 0;
  bool isEntered = false;
  bool isClearEffect = false;
  bool isSceneChanging = false;
  bool isBusy = false;
  bool isBannerShown = false;
  bool isWindowOpen = false;
  bool isHintShown = false;
  int reviewFlag = 0;
  std::string bannerImgURL;
  std::string bannerURL;

  // Nodes owned by the screen's tree.
  engine::Sprite* backSprite = nullptr;
  engine::Sprite* catchSprite = nullptr;
  engine::ButtonGroup* titleMenu = nullptr;
  engine::ButtonGroup* retryMenu = nullptr;
  engine::ButtonGroup* hintMenu = nullptr;
  engine::Label* stageCaption = nullptr;
  engine::Label* stageNoLabel = nullptr;
  engine::Sprite* clearBack = nullptr;
  engine::ButtonGroup* clearEndMenu = nullptr;
  engine::ButtonGroup* clearTwitterMenu = nullptr;
  engine::ButtonGroup* clearNextMenu = nullptr;
  engine::ImageButton* clearEndItem = nullptr;
  engine::ImageButton* clearTwitterItem = nullptr;
  engine::Sprite* reviewWindow = nullptr;
  engine::ButtonGroup* reviewAfterMenu = nullptr;
  engine::ButtonGroup* reviewMenu = nullptr;
  engine::Sprite* hintWindow = nullptr;
  engine::ButtonGroup* hintHelpMenu = nullptr;
  engine::ButtonGroup* hintYesMenu = nullptr;
  engine::ButtonGroup* hintNoMenu = nullptr;
  engine::Sprite* hintConfirmWindow = nullptr;
  engine::ButtonGroup* hintYes2Menu = nullptr;
  engine::ButtonGroup* hintNo2Menu = nullptr;

  // Shapes: [kind][rotation][row][col], and sizes per kind and rotation.
  neko_shapes::BlockTable nekoBlock = {};
  neko_shapes::SizeTable nekoWidth = {};
  neko_shapes::SizeTable nekoHeight = {};

  // Grid and board.
  float boardWidth = 0, boardHeight = 0;
  float boardLeft = 0, boardRight = 0;
  float boardTop = 0, boardBottom = 0;
  float boardTopY = 0;
  int panelNum = 0;
  std::vector<std::pair<int, int>> panelPos;  // (col, row); cell i has tag 1000 + i

  // Pieces: parallel lists, piece i has tag 3000 + i.
  int nekoNum[neko_shapes::kKinds] = {};
  int nekoTotal = 0;
  std::vector<int> nekoKind;
  std::vector<engine::Sprite*> nekoSprite;
  std::vector<int> nekoRot;
  std::vector<int> nekoCol;
  std::vector<int> nekoRow;

  // The piece under the finger.
  bool isHold = false;
  int holdIndex = 0;
  int touchCol = 0, touchRow = 0;
  int holdOffsetCol = 0, holdOffsetRow = 0;
  double touchStartTime = 0;
  bool isMoved = false;
  bool isCatchShown = false;
  float catchOffsetX = 0, catchOffsetY = 0;

  GameScene() = default;

 private:
  void makeElements(int level);
  void startLevelMusic(int level);
  void showCatch(float x, float gy);
  void playNyan();
  void leaveTo(engine::Scene* next);
  // True when a top button opened the game banner's link instead of acting.
  bool openBannerInstead();
};
