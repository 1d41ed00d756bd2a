// GameScene: the board mask that dims unusable pieces, and the help pointer of scripted moves.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "game/pieces/FruitMode.h"
#include "game/pieces/FruitMuBiao.h"
#include "game/platform/SafeArea.h"
#include "game/play/GameScene.h"
#include "game/play/HelpCards.h"

using namespace engine;

namespace {

constexpr int kPieceZOrder = 15;
constexpr int kLiftedZOrder = 25;
constexpr int kMaskZOrder = 19;
constexpr int kSegmentUnderMaskZOrder = 14;

// The room kept round the help card, and the frame's width beyond the bottom row's cells.
constexpr float kCardMargin = 6;
constexpr float kBoardFrameMargin = 12;
constexpr float kHelpCardMinScale = 0.55f;

bool isWildcard(const FruitMode* piece) {
    return piece->GetDJType() == LianJie || piece->GetDJType() == TongSe;
}

}  // namespace

void GameScene::addMaskTile(FruitMode* piece) {
    Sprite* tile = Sprite::createWithSpriteFrameNameOrEmpty("zylayer.png");
    tile->setPosition(piece->getPosition());
    tile->setScale(0.63f);
    boardModel.boardNode->addChild(tile, kMaskZOrder);
    boardModel.zheYanSprites.push_back(tile);
}

void GameScene::AddZheYan() {
    // The help mask of this step already stands while its pointer is on the screen.
    if (helpRunning() && handSprite->getPositionX() > -10 && handSprite->getPositionY() > -10)
        return;
    RemoveZheYan();
    if (helpRunning()) {
        const int step = helpStep();
        const std::vector<BoardCell>& path = boardModel.helpPaths[step];
        for (int x = 0; x < kBoardCols; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                FruitMode* piece = boardModel.fruitMap[x][y];
                if (!piece) continue;
                if (std::find(path.begin(), path.end(), BoardCell{x, y}) != path.end())
                    piece->setLocalZOrder(kLiftedZOrder);
                else
                    addMaskTile(piece);
            }
        if (step < int(boardModel.helpSprites.size()) && boardModel.helpSprites[step])
            showHelpCard(boardModel.helpSprites[step], path);
        runHelpPointer(path);
        return;
    }
    if (boardModel.selFruits.empty()) return;  // nothing to mask against
    const FruitType k = boardModel.selFruits.back()->GetType();
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            FruitMode* piece = boardModel.fruitMap[x][y];
            if (!piece || boardModel.blockMap[x][y]) continue;
            if (piece->GetType() == k || isWildcard(piece) || inChain(piece))
                piece->setLocalZOrder(kLiftedZOrder);
            else
                addMaskTile(piece);
        }
}

void GameScene::AddZheYan(int lx, int ly) {
    RemoveZheYan();
    if (boardModel.selFruits.empty()) return;
    const FruitMode* head = boardModel.selFruits.back();
    FruitType k = head->GetType();
    if (head->GetDJType() == LianJie && boardModel.selFruits.size() > 1)
        k = boardModel.selFruits[boardModel.selFruits.size() - 2]->GetType();
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            FruitMode* piece = boardModel.fruitMap[x][y];
            if (!piece || boardModel.blockMap[x][y]) continue;
            // Any neighbour of the link prop may follow it, whatever its colour.
            const bool aroundLink =
                std::abs(x - lx) <= 1 && std::abs(y - ly) <= 1 && (x != lx || y != ly);
            if (piece->GetType() == k || isWildcard(piece) || inChain(piece) || aroundLink)
                piece->setLocalZOrder(kLiftedZOrder);
            else
                addMaskTile(piece);
        }
}

void GameScene::RemoveZheYan() {
    for (Sprite* tile : boardModel.zheYanSprites) tile->removeFromParent();
    boardModel.zheYanSprites.clear();
    for (int x = 0; x < kBoardCols; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            if (FruitMode* piece = boardModel.fruitMap[x][y];
                piece && piece->getLocalZOrder() == kLiftedZOrder)
                piece->setLocalZOrder(kPieceZOrder);
    for (Node* segment : boardModel.linkSprites) segment->setLocalZOrder(kSegmentUnderMaskZOrder);
}

void GameScene::runHelpPointer(const std::vector<BoardCell>& path) {
    if (path.empty()) return;
    // Half a cell right of the cell's centre and 40 points below it.
    auto at = [this](BoardCell c) {
        return Vec2(c.x * BoardModel::cellWidth + boardModel.originX + BoardModel::cellWidth / 2,
                    c.y * BoardModel::cellHeight + boardModel.originY - 40);
    };
    const Vec2 start = at(path.front());
    handSprite->stopAllActions();
    handSprite->setPosition(start);
    handSprite->setOpacity(255);
    std::vector<FiniteTimeAction*> steps;
    for (std::size_t i = 1; i < path.size(); ++i)
        steps.push_back(MoveTo::create(0.6f, at(path[i])));
    steps.push_back(FadeTo::create(0.3f, 0));
    Sprite* hand = handSprite;
    steps.push_back(CallFunc::create([hand, start] {
        hand->setPosition(start);
        hand->setOpacity(255);
    }));
    handSprite->runAction(RepeatForever::create(Sequence::createWithVector(steps)));
}

void GameScene::showHelpCard(Sprite* card, const std::vector<BoardCell>& path) {
    // A card about the chain itself shows the chain's own piece, whatever colours this play
    // drew; every other card shows what it teaches in its own art.
    if (Node* old = card->getChildByName("icon")) old->removeFromParent();
    const FruitMode* piece = path.empty() || !helpCardShowsChainPiece(card->getName())
                                 ? nullptr
                                 : boardModel.fruitMap[path[0].x][path[0].y];
    const std::string frame = piece ? FruitMuBiao::getIconName(piece->GetType()) : "";
    if (Sprite* icon = frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame)) {
        icon->setName("icon");
        icon->setPosition(kHelpCardIconX, card->getContentSize().height - kHelpCardIconY);
        const float side = std::max(icon->getContentSize().width, icon->getContentSize().height);
        if (side > 0) icon->setScale(kHelpCardIconSize / side);
        card->addChild(icon);
    }
    // Below the board, where it hides neither the pieces nor the HUD; smaller if it must be.
    const float boardBottom = boardModel.boardNode
                                  ->convertToWorldSpace(boardModel.getPostionByVec2(
                                      boardModel.minCol, boardModel.viewBottom))
                                  .y -
                              BoardModel::cellHeight / 2 - kBoardFrameMargin;
    const Size size = card->getContentSize();
    float scale = 1;
    if (size.height > 0) scale = std::min(scale, (boardBottom - 2 * kCardMargin) / size.height);
    if (size.width > 0) scale = std::min(scale, (visibleSize.width - 2 * kCardMargin) / size.width);
    scale = std::max(scale, kHelpCardMinScale);
    // The card lives on the board node: its scale is the screen's over the board's.
    const float boardScale =
        boardModel.boardNode->getScaleX() > 0 ? boardModel.boardNode->getScaleX() : 1;
    card->setScale(scale / boardScale);
    const float y =
        std::max(boardBottom / 2, size.height * scale / 2 + kCardMargin + safeInsets().bottom);
    card->setPosition(boardModel.boardNode->convertToNodeSpace({visibleSize.width / 2, y}));
}

void GameScene::endHelpStep(int step) {
    handSprite->setPosition(-100, -100);
    handSprite->stopAllActions();
    // The list keeps its index for index order; the removed hint is left as null.
    if (step >= 0 && step < int(boardModel.helpSprites.size()) && boardModel.helpSprites[step]) {
        boardModel.helpSprites[step]->removeFromParent();
        boardModel.helpSprites[step] = nullptr;
    }
}

void GameScene::helpStepLapsed(int step) {
    endHelpStep(step);
    if (!boardModel.selFruits.empty()) return;  // a held chain keeps its mask until the release
    RemoveZheYan();
    if (helpRunning()) AddZheYan();
}
