// WidgetFixture: a running scene on the headless runner, the widget test data on the search
// path, and a renderer that keeps what it is asked to draw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Scene.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"

namespace testutil {

// Gives each widget test a running scene and a record of what would be drawn. A test adds nodes to
// scene, moves time or sends touches through runner, and calls draw(), which renders one frame
// into a RecordingRenderer as a list of DrawCall entries.
struct DrawCall {
    const engine::Texture2D* texture;
    std::vector<engine::Vertex> vertices;  // four per quad
    engine::BlendMode blend;
};

class RecordingRenderer : public engine::Renderer {
public:
    // Copies the vertices, so they can be read after the caller's buffer is gone. The indices are
    // left out.
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices,
                       int vertexCount, const int*, int, engine::BlendMode blend) override {
        calls.push_back(
            {texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount), blend});
    }
    // Centres of every quad drawn, in draw order.
    std::vector<engine::Vec2> quadCentres() const {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a
        // turned quad.
        std::vector<engine::Vec2> out;
        for (const DrawCall& c : calls)
            for (std::size_t i = 0; i + 3 < c.vertices.size(); i += 4)
                out.push_back((c.vertices[i].position + c.vertices[i + 2].position) * 0.5f);
        return out;
    }
    std::vector<DrawCall> calls;
};

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is replaced, for TearDown to put back.
        saved_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(QUENLAR_TEST_DATA) + "/widgets"});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // The order matters: the Director lets go of the scene, the pool then frees what was
        // autoreleased, and the caches are emptied last.
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::instance().drain();
        engine::NodeReader::purgeCache();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths(saved_);
    }
    RecordingRenderer draw() {
        RecordingRenderer r;
        engine::Director::getInstance()->drawScene(r);
        return r;
    }
    engine::HeadlessRunner runner;
    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> saved_;
};

}  // namespace testutil
