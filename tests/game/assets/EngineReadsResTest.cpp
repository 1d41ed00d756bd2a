// The engine reads what assetgen writes: every node file builds a tree and a timeline, and
// every sprite in it finds its picture among the loaded sheets or files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/actions/ActionTimeline.h"
#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/TextureCache.h"
#include "game/assets/ResFiles.h"
#include "game/platform/Scramble.h"
#include "game/support/GameWorld.h"

namespace {

void expectPictures(const engine::Node* node, const std::string& file, int& sprites) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(node)) {
        ++sprites;
        EXPECT_NE(s->getTexture(), nullptr) << file << ":" << node->getName();
        EXPECT_GT(s->getContentSize().width, 0) << file << ":" << node->getName();
    }
    for (const engine::Node* c : node->getChildren()) expectPictures(c, file, sprites);
}

TEST(EngineReadsRes, EveryNodeFileBuildsWithItsPictures) {
    GameWorld world;
    // As the loading scene does: the scrambled backgrounds are cached unscrambled.
    for (const char* background : {"menuBk.jpg", "gamebk.jpg"})
        ASSERT_NE(engine::TextureCache::getInstance()->addImage(
                      background,
                      [](std::vector<std::uint8_t>& bytes) {
                          scrambleInPlace(bytes.data(), bytes.size());
                          return true;
                      }),
                  nullptr)
            << background;
    int files = 0, sprites = 0;
    for (const auto& e : std::filesystem::directory_iterator(restest::resDir())) {
        if (e.path().extension() != ".csb") continue;
        std::string name = e.path().filename().string();
        ++files;
        engine::Node* node = engine::NodeReader::createNode(name);
        ASSERT_NE(node, nullptr) << name;
        expectPictures(node, name, sprites);
        engine::ActionTimeline* timeline = engine::NodeReader::createTimeline(name);
        ASSERT_NE(timeline, nullptr) << name;
        // Nothing built here outlives the test: buttons hold touch listeners.
        engine::AutoreleasePool::instance().drain();
    }
    engine::NodeReader::purgeCache();
    EXPECT_GE(files, 29);
    EXPECT_GT(sprites, 90);
}

}  // namespace
