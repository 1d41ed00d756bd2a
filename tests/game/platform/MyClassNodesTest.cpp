// Node helpers: the two-image button.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "game/platform/MyClass.h"

namespace {

std::string fixture(const char* name) {
    return std::string(QUENLAR_TEST_DATA) + "/platform/" + name;
}

class MyClassNodesTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
};

TEST_F(MyClassNodesTest, SelectedImageIsCentredOnTheNormalOne) {
    engine::Ref* clicked = nullptr;
    auto* item = MyClass::CreateMenuItemImage_Scale(
        fixture("noise.png"), fixture("small.png"), [&](engine::Ref* sender) { clicked = sender; },
        7);
    ASSERT_NE(item, nullptr);
    auto* normal = static_cast<engine::Sprite*>(item->getNormalImage());
    auto* selected = static_cast<engine::Sprite*>(item->getSelectedImage());
    EXPECT_EQ(normal->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(selected->getPosition(), engine::Vec2(18.5f, 19.0f));
    EXPECT_TRUE(normal->getTexture()->isAliased());
    EXPECT_TRUE(selected->getTexture()->isAliased());
    item->activate();
    EXPECT_EQ(clicked, item);
}

TEST_F(MyClassNodesTest, MissingImageGivesNoButton) {
    auto* item =
        MyClass::CreateMenuItemImage_Scale(fixture("noise.png"), fixture("nope.png"), nullptr, 0);
    EXPECT_EQ(item, nullptr);
}

}  // namespace
