// GalleryScene: a board-like sheet of every board object, optionally under the target dialog.
#pragma once

#include "engine/base/Value.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/nodes/Scene.h"
#include "game/dialogs/TargeLayerHost.h"

// Scene that owns the sheet and also acts as host for the target dialog, whose end it only logs.
// Instances come from create(), since the constructor is protected and createAndInit is a friend.
class GalleryScene : public engine::Scene, public TargeLayerHost {
public:
    static GalleryScene* create(bool withDialog);
    using engine::Scene::init;
    bool init(bool withDialog);
    void onTargeLayerOver() override;

protected:
    GalleryScene() = default;
    template <class T, class... A>
    friend T* engine::createAndInit(A&&...);

private:
    // Here y is a row counted down from the top, not a height.
    engine::Vec2 cell(int x, int y) const;
    void addTiles();
    void addPieces();
    void addProps();
    void addSelected();
    void addObstacles();
    void addLinesAndGates();
    void addHudTargets();
    void addDialog();

    engine::Node* board = nullptr;
    engine::ParticleTemplate glow, burst, spark;
};
