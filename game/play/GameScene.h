// GameScene: the play scene. One class; its members live in the files of game/play/ by concern.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Events.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/nodes/Scene.h"
#include "game/board/BoardModel.h"
#include "game/board/ChainClear.h"
#include "game/board/ChainRules.h"
#include "game/board/ClearRules.h"
#include "game/board/LevelBoard.h"
#include "game/board/TurnEvents.h"
#include "game/board/TurnState.h"
#include "game/dialogs/PlayDialogHost.h"
#include "game/dialogs/TargeLayerHost.h"
#include "game/play/LoopingEffectPool.h"
#include "game/play/ScoreState.h"

namespace engine {
class Button;
class LabelAtlas;
class LoadingBar;
}  // namespace engine

class TargeLayer;
struct ObstacleKind;

class GameScene : public engine::Layer, public TargeLayerHost, public PlayDialogHost {
public:
    // Shared with the application entry and the dialogs.
    static bool blPause;  // no touches are taken and the timer stands
    static bool blVideo;  // the video offer was shown once in this run

    // A new scene named "GAMESCENE" holding a new play layer.
    static engine::Scene* createScene();
    // The play layer of a scene made by createScene, or null.
    static GameScene* playOf(engine::Scene* scene);
    static GameScene* create();
    bool init() override;
    // A scene that has left the stage stops hearing the running level's block clears.
    void onExit() override;

    // --- lifecycle and HUD (GameSceneLifecycle.cpp) ---
    void getNodeStudio();
    void update(float dt) override;  // the timed levels' one-second tick
    void onPause(engine::Ref* sender);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onTouchResume() override;
    void onTargeLayerOver() override;

    // --- the end of a level (GameSceneLevelEnd.cpp) ---
    enum class LevelEnd { Won, OutOfMoves, OutOfTime, DeadBoard };
    // The one way a level ends: play pauses (blPause) and the score is stored; a win stores
    // the stars and opens the win dialog; running out of moves or time opens the video offer
    // when IsShowVideo allows it, else the loss; a board dead four times in a row shows the
    // "no more match" notice, then the loss.
    void endLevel(LevelEnd outcome);
    LevelEnd levelEnd = LevelEnd::OutOfMoves;  // the last endLevel's outcome
    // The video offer's answer: extra > 0 adds 5 moves (10 seconds) and play goes on;
    // otherwise the loss counter steps and the loss dialog opens.
    void onShowGameOver(int extra) override;
    LossReason lossReason() const override;
    std::vector<TargetLeft> targetsLeft() const override;
    // The frame a target of this kind shows instead of its icon: the level's hidden picture.
    std::string targetPictureFrame(int type) const;
    // Every third loss offers the video, once a run, when a video can play.
    bool IsShowVideo();

    // --- level loading (GameSceneLoad.cpp, GameSceneMapObjects.cpp) ---
    // LoadLevel reads `levelBoard` and applies its rules; addFruits turns its cells, lines and
    // map objects into nodes.
    void LoadLevel();
    void addFruits();
    void GetVecFromTmxObj();
    // The steps of addFruits: cell codes, line strengths, the window and origin, what each
    // cell holds, the target widgets, and the start of a map taller than the window.
    void readCells();
    void readLines();
    void placeWindow();
    void placeCell(int x, int y, int helpChain);
    // Times the opening's random pieces are drawn again while the board holds no chain.
    static constexpr int kOpeningDraws = 50;
    void redrawDeadOpening(const BoardGrid<int>& helpChainAt);
    void addTargetWidgets();
    void scrollTallMap();
    void AddMuBiao(int n, int k, int type, int count);
    void placeScoreTargetInSlot(engine::Vec2 slot);

    // --- the board frame (GameSceneFrame.cpp) ---
    void DrawBianKuang();

    // --- targets and score (GameSceneTargets.cpp) ---
    void updateMuBiao(int type);
    void TestWin();

    // --- touch (GameSceneLink.cpp) ---
    bool onTouch(engine::Touch* touch, engine::Event* event);
    void onMove(engine::Touch* touch, engine::Event* event);
    void onEnd(engine::Touch* touch, engine::Event* event);
    // The piece that may start a chain at a point in boardNode coordinates, or null.
    FruitMode* getSelModeFromAll(engine::Vec2 point);
    // The board as the rules read it (game/board/ChainRules.h, ClearRules.h), and the chain's
    // cells and pieces.
    BoardState boardState() const;
    ChainCells chainCells() const;
    std::vector<PieceState> chainPieces() const;
    static PieceState pieceState(const FruitMode* piece);  // no piece for null
    // The turn's state (game/board/TurnState.h) its members show, and the one a rule handed back
    // taken into them (moves, the movers' and monsters' turns, the dead boards, the generator).
    TurnState turnState() const;
    void takeTurnState(const TurnState& turn);
    // The cells of the pieces a chain being drawn holds, and its ring's.
    std::vector<BoardCell> heldCells() const;
    // A rule's answer shown: its turn state taken, then each event turned into actions in order.
    void playTurn(const TurnResult& result);
    void playTurnEvent(const TurnEvent& event);

    // --- the help mask (GameSceneZheYan.cpp) and the portal gates (GameSceneMapObjects.cpp) ---
    void AddZheYan();
    void RunChuanChongAction(int x, int y, int end);

    // --- falling, end of turn, reshuffle, movers (GameSceneFill.cpp, GameSceneEndTurn.cpp,
    // GameSceneReshuffle.cpp, GameSceneMovers.cpp) ---
    void TianKongHang();
    // The fall is over: risen props fly, drop items go, then the end-of-turn rules.
    void RunAllDownActionOver();
    // The window scrolls up when the rules allow it.
    void MapMoveUp();
    // The dead-board rule: a board with no chain is reshuffled (or, the fourth time, ends).
    bool TestHaveLink();
    // False when no number piece could walk: nothing moves.
    bool FruitNumberModeAutoMove();
    void FromPathMove();
    // The belt's arrows, one on each edge a conveyor carries pieces across, pointing the way they
    // go; each glides on to the next one's place as the conveyor steps, then stands back.
    struct PathArrow {
        engine::Sprite* sprite;
        engine::Vec2 home, next;
        float rotation, nextRotation;
    };
    std::vector<PathArrow> pathArrows;
    void addPathArrows(const std::vector<BoardCell>& path);
    void stepPathArrows();

    // --- the idle hint (GameSceneIdleHint.cpp) ---
    // After this long at rest with no touch, the help hand traces a chain the board allows.
    static constexpr float kIdleHintSeconds = 10;
    // The longest hint traced; at 0.6 s a step the hand's loop stays short.
    static constexpr int kIdleHintMaxCells = 8;
    // The longest chain of at least three cells the dead-board rules allow, from a piece a
    // finger may start on, capped at kIdleHintMaxCells; empty when there is none.
    std::vector<BoardCell> findHintChain();
    void idleTick(float dt);
    void showIdleHint();
    void hideIdleHint();  // any touch; the board leaving its rest
    // Stored switch on, board settled, no finger down, no help step, dialog or after-win frenzy.
    bool idleHintMayShow() const;
    float idleSeconds = 0;
    std::vector<BoardCell> idleHintCells;  // the chain the hand traces, empty while hidden
    // A glow under each piece of that chain, pulsing from its first piece to its last.
    std::vector<engine::Sprite*> idleHintGlows;
    static constexpr float kIdleGlowPulse = 0.5f;

    // --- dialogs over the play scene (GameSceneDialogs.cpp) ---
    // Each adds its dialog to this layer at z-order 100; the callers have set blPause.
    void openPauseDialog();       // PauseLayer
    void openLossDialog();        // GameOver
    void openVideoOfferDialog();  // PlayVideoLayer
    void openWinDialog();         // WinLayer, after the score and stars are stored

    // The board the scene shows and the score of the attempt: the scene owns them.
    BoardModel boardModel;
    ScoreState scoreState;

    // --- state, read by tests and by the other stages ---
    int level = -1;
    LevelBoard levelBoard;  // the level as read, before any play
    int moveCount = 23;
    int moveStart = 0;
    bool blMoveMode = true;
    int comboStep = 0;
    int clearSoundIndex = 0;
    int noLinkCount = 0;
    int catPlaced = 0;
    int catTurns = 0;
    bool blCatDue = false;
    // True while no fill pass is issuing moves. It starts true: a board reshuffled at the level's
    // start must be tested again, or a shuffle that still has no chain would stall the level.
    bool blFillDone = true;
    bool blGuaiWuDone = false;
    bool blNumberMove = true;
    bool blPathMove = true;
    int numberIndex = 0;
    int numberMax = 0;
    bool blNumberLink = false;
    int numberMin24 = 0;
    int numberMax24 = 0;

    // Particle descriptions, read once per scene: the three clear bursts, the three selection
    // sparkles, then the colour run's flight and the rising (and flying) prop.
    engine::ParticleTemplate particleJewel, particleWhite, particleSmoke;
    engine::ParticleTemplate particleStar, particleStar02, particleStar03;
    engine::ParticleTemplate particleColorFly, particlePropFly;
    // The preview's segments and hit hints, taken back when the preview is drawn again.
    LoopingEffectPool previewEffects;

    engine::Size visibleSize;
    engine::Node* hudRoot = nullptr;
    engine::Button* btPause = nullptr;
    engine::Node* spTime = nullptr;
    engine::Node* spMove = nullptr;
    engine::Node* spTarge = nullptr;
    engine::LabelAtlas* lbTarge = nullptr;
    engine::LabelAtlas* lbMove = nullptr;
    engine::LabelAtlas* lbScore = nullptr;
    engine::LoadingBar* progress = nullptr;
    engine::Node* spStar11 = nullptr;
    engine::Node* spStar21 = nullptr;
    engine::Node* spStar31 = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* numberPaddle = nullptr;
    engine::LabelAtlas* numberPaddleLabel = nullptr;
    TargeLayer* targeLayer = nullptr;

    // --- linking (GameSceneLink.cpp, GameScenePreview.cpp, GameSceneCommit.cpp,
    // GameSceneZheYan.cpp) ---
    // The neighbour of the chain head under the point that the finger may step onto, or null.
    FruitMode* getSelModeFromZhouWei(engine::Vec2 point);
    // The piece may be appended to the chain, or stepped back onto.
    bool TestIsAdd(FruitMode* piece);
    // No help move restricts the piece.
    bool TestIsHelpVec(FruitMode* piece);
    // The chain's segments, its prop forecast, its prop markers and the pieces they will hit.
    void DrawSelFruits();
    void DrawNewDaoJu();
    void DrawSelectDJ();
    void DrawNumberPaddle(engine::Vec2 point);
    // The cells whose pieces a blast may no longer take: the chain's and those blasts took.
    BoardGrid<bool> blastTakenCells() const;
    // The piece a blast takes in a cell: the piece there, else a hidden stand-in over its obstacle.
    FruitMode* blastTarget(BoardCell cell);
    // Commits or drops the chain when the finger lifts.
    void RemoveSelFruits();
    // Drops the chain a finger is holding, as a release of a short chain would (play pauses).
    void dropHeldChain();
    void GetFruitInQuan();
    // The mask right after a link prop at (x, y) joined the chain; RemoveZheYan lifts it.
    void AddZheYan(int x, int y);
    void RemoveZheYan();
    // The name of a same-colour run's pulsing "color.png" marker while its flights are out.
    static constexpr const char* kColourRunMarkName = "COLORRUN";

    // --- clearing, obstacles, monsters, drop items, number pieces (GameSceneClear*.cpp,
    // GameSceneObstacles.cpp, GameSceneSpecials.cpp) ---
    // Clears a piece after `delay` steps of 0.09 s; the chain commit passes the chain place.
    void RunClearFruitsAction(FruitMode* piece, float delay);
    void RunClearFruitsActionOver(engine::Node* carrier, bool over);
    void ClearDJTempAndNewDaoJu(FruitMode* piece);
    void ProcessNewDaoJu(float x, float y);
    void ProcessZhouWeiBianDaoJu(FruitMode* piece, bool toggle);
    // Recolours (or turns back) a piece through ChangType and keeps its cell code in step.
    void changeKind(FruitMode* piece, FruitType kind);
    void RunFlyScore(int points, engine::Vec2 position, int kind, float delay);
    FruitMode* GetDaoJuVec();
    // False when no piece can take the prop: nothing flies.
    bool RunFlyAddDaoJu(engine::Vec2 start, int kind, int order, int moves);
    // One hit on an obstacle (a floor or a block): it cracks or breaks as its kind's row says.
    void hitObstacle(FruitBlock* block);
    bool TestHideImgClear();
    void RunHideImgAction(engine::Sprite* sprite);
    // The monsters' spread, as the rule decides it.
    void GuaiWuChi();
    // The drop items the rule collects fly to their target.
    void TestMaoClear();
    void collectDropItem(const TurnEvent& goes);
    void RunMaoAction(engine::Vec2 from, const TurnEvent& goes);
    void ProcessFruitCount(bool commit);
    void ProcessNumberPaddle();

protected:
    GameScene() = default;
    ~GameScene() override;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    void loadParticleDescriptions();
    void addBackground();
    void addHud();
    void addBoardNode();
    void addListeners();
    // The centre of cell (x, y) is on the board: it holds a piece, a block or a floor entry.
    bool isOnBoard(int x, int y) const;
    // The board at 0.98 (larger on taller screens), or smaller when its columns and frame would
    // not fit the screen's width.
    void fitBoardToScreen();
    // The board node's scale on a screen of this visible size for a board of these columns and
    // shown rows (at most nine).
    static float boardScaleFor(engine::Size visible, int cols, int rows);
    void setLabel(engine::LabelAtlas* label, int value);

    // --- linking (GameSceneLink.cpp, GameScenePreview.cpp, GameSceneCommit.cpp,
    // GameSceneZheYan.cpp) ---
    bool inChain(const FruitMode* piece) const;
    int helpStep() const;  // moves used, the index of the help move running
    bool helpRunning() const;
    void selectPiece(FruitMode* piece);
    void extendChain(FruitMode* piece);
    void stepBack();
    void drawSegment(FruitMode* a, FruitMode* b);
    void addMarker(FruitDJ dj, FruitType kind, int x, int y, engine::Vec2 position, bool visible);
    FruitMode* addStandIn(int x, int y);
    void clearReleasePreview();
    void dropChain();
    void commitChain();
    // The finger that builds the chain; the others never change it.
    static constexpr int kNoTouch = -1;
    int chainTouch_ = kNoTouch;
    void addMaskTile(FruitMode* piece);
    void runHelpPointer(const std::vector<BoardCell>& path);
    // The help step's card below the board, its icon the piece of the chain it asks for.
    void showHelpCard(engine::Sprite* card, const std::vector<BoardCell>& path);
    // The pointer parked off the board and the hint of `step` dropped: its move is over.
    void endHelpStep(int step);
    // A timed level's help step ran out of seconds: the next step's mask, or none.
    void helpStepLapsed(int step);

    // --- falling, end of turn, reshuffle, movers (private) ---
    // The landing bounce; a piece that sets off again stops it so its offsets never pile up.
    static constexpr int kBounceTag = 5101;
    // The fill pass's events shown: falls, new pieces, rests (GameSceneFill.cpp).
    void playFill(const std::vector<FillEvent>& events);
    void startFall(const FillEvent& e);
    void addNewPiece(const FillEvent& e);
    void comeToRest(const FillEvent& e);
    // The kind of the next new piece: the drop item when one is due, else a colour.
    int newPieceKind();
    NewPieceKind newPieceSource();
    // The end-of-turn events' actions.
    static LevelEnd levelEndOf(TurnEnd end);
    engine::Vec2 frenzyStart() const;  // where the frenzy's props set off: the moves label
    void fireFrenzy(const TurnEvent& event);
    void flyPropTo(FruitMode* target, engine::Vec2 start, const TurnEvent& flight);
    void playSpread(const TurnEvent& spread);
    void playReshuffle(const TurnEvent& reshuffle);
    void walkNumberPiece(const TurnEvent& walk);
    void stepConveyors(const TurnEvent& step);
    void SwapFruit(const ConveyorMove& move, float time);
    // The dead-board notice slides in and stays; then `then` runs.
    void showNoMoreMatch(std::function<void()> then);
    void onReshuffleMoveOver();

    // Held so the destructor can unregister them even after the dispatcher let go.
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
    engine::RefPtr<engine::EventListenerCustom> blockClearListener_;

    // --- clearing, obstacles, monsters, drop items, number pieces (private) ---
    engine::Vec2 boardToLayer(engine::Vec2 boardPoint) const;
    void runPieceClear(FruitMode* piece);
    void runClearBurst(FruitMode* piece);
    void runPathMover(FruitMode* mover);
    // Whether this clear is of the last piece of a path mover's chain, where the mover arrives.
    bool isMoverArrival(FruitMode* piece) const;
    void returnMoverToStart(FruitMode* mover);
    void scorePiece(FruitMode* piece);
    void hitLinesAround(int x, int y);
    void fireDaoJu(DaoJu* marker, FruitMode* piece);
    void clearPropTargets(const std::vector<BlastCell>& cells);
    void runColorRun(engine::Node* effect, engine::Vec2 from);
    void playBreakFrames(FruitBlock* block, const char* first, const char* format, int from, int to,
                         bool fromFiles, std::function<void(engine::Sprite*)> end);
    void crackObstacle(FruitBlock* block, const ObstacleKind& kind);
    void shatterObstacle(FruitBlock* block, const ObstacleKind& kind);
    void vanishObstacle(FruitBlock* block);
    void throwLayer(FruitBlock* block, const std::string& frame, bool removeBlock);
    // The end of a block's last break: the effect and the block leave the board, freeCell(x, y)
    // sets what the cell becomes, and the last running break starts the fill pass.
    void finishBlockBreak(FruitBlock* block, engine::Sprite* effect,
                          const std::function<void(int, int)>& freeCell);
    // Pieces handed to the clear stay alive for the turn: the chain and the hit lists still
    // name them after they leave the board.
    std::vector<engine::RefPtr<engine::Ref>> clearHold_;
};
