// FruitMode: piece images, the number label, the selected look and the prop appearances.
#include "game/pieces/FruitMode.h"

#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/pieces/FrameNames.h"
#include "game/platform/MyClass.h"

namespace {

// The selection effect node by colour; only colours 1..6 have one.
const char* const xuanzeTable[7] = {
    "",
    "effect_xuanze_pink.csb",
    "effect_xuanze_red.csb",
    "effect_xuanze_green.csb",
    "effect_xuanze_yellow.csb",
    "effect_xuanze_blue.csb",
    "effect_xuanze_purple.csb",
};

// The two overlays loop on the piece under kOverlayTag; the three creation effects play once and
// are removed at their end.
constexpr const char* kLineOverlay = "effect_shubaozha_xunhuan_daiji.csb";
constexpr const char* kAreaOverlay = "effect_fanweibaozha_xunhuan_daiji.csb";
constexpr const char* kRowCreation = "effect_hengbaozha_shengcheng.csb";
constexpr const char* kColumnCreation = "effect_shubaozha_shengcheng.csb";
constexpr const char* kAreaCreation = "effect_fanweibaozha_shengcheng.csb";
// These must match the frame events in the creation effects. playCreation acts only on the equal
// number, so with a mismatch neither the new look nor the `done` callback would come.
constexpr int kLineEvent = 8;
constexpr int kAreaEvent = 15;
constexpr int kCreationZOrder = 10;
constexpr int kParticleZOrder = 5;

// These props replace the piece's image and have no overlay, so the selection effect is hidden for
// them and SetDaoJuVisible passes them by.
bool isPrecolouredProp(FruitDJ dj) {
    return dj == TongSe || dj == LianJie;
}

}  // namespace

FruitMode* FruitMode::create(FruitType type) {
    if (type == FruitNone) return nullptr;
    return engine::createAndInit<FruitMode>(type);
}

FruitMode::~FruitMode() = default;

bool FruitMode::init(FruitType kind) {
    if (!Sprite::init()) return false;
    type = kind;
    // The touch hit test looks only at children with this name.
    if (kind < 11 || kind == FromMode || kind == FromToMode) setName("FRUIT");
    ShowFrame(this, getImgName(kind));
    return true;
}

// The prop is tested before the kind, so the answer depends on this piece's state: a piece with
// TongSe gives "color.png" whatever kind is asked for.
std::string FruitMode::getImgName(FruitType kind) const {
    if (djType == TongSe) return "color.png";
    if (djType == LianJie) return "linkcolor.png";
    if (kind >= Fruit1 && kind <= Fruit10) return FrameName("fruit%d.png", kind);
    switch (kind) {
        case FromMode:
            return "frommode.png";
        case FromToMode:
            return "fromtomode.png";
        case DjMao:
            return "djmao.png";
        case FromModeHere:
            return "fruit1.png";
        default:
            return "";
    }
}

// Children are placed from the piece's lower left corner, so the middle is half the content size,
// whatever the piece's own position is.
engine::Vec2 FruitMode::centre() const {
    const engine::Size& size = getContentSize();
    return {size.width / 2, size.height / 2};
}

// Draws the piece from its present state, so type and djType must be up to date before the call. A
// prop's own image wins over the number image, and that wins over the plain one.
void FruitMode::showKindImage() {
    // A prop that wears its own image keeps it through a change of colour.
    if (djType == ZhouWeiBian) {
        ShowFrame(this, FrameName("zhouweibian%d.png", type));
    } else if (djType == TongSe || djType == LianJie) {
        ShowFrame(this, djType == TongSe ? "color.png" : "linkcolor.png");
    } else if (isLiveNumber()) {
        ShowFrame(this, FrameName("fruitmove%d.png", type));
    } else {
        ShowFrame(this, getImgName(type));
    }
}

void FruitMode::SetMaxCount(int n) {
    maxCount = n;
    if (!countLabel) {
        // The number image goes on first because the label is centred by the size of the frame
        // showing.
        ShowFrame(this, FrameName("fruitmove%d.png", type));
        // The label is the piece's count: it stands in empty when the digits are missing.
        countLabel = engine::LabelAtlas::createOrEmpty("0", "fruitnumber.png", 32, 42, '0');
        countLabel->setAnchorPoint({0.5f, 0.5f});
        const engine::Size& size = getContentSize();
        countLabel->setPosition(size.width / 2, size.height / 2 + 3);
        addChild(countLabel);
        countLabel->setScale(0.35f);
    }
    countLabel->setString(std::to_string(maxCount));
    // A used-up number only hides the label. The node stays, so IsModeCount remains true while
    // isLiveNumber turns false.
    if (maxCount <= 0) countLabel->setVisible(false);
}

void FruitMode::SetMaxCountLabel(int n) {
    if (!countLabel) return;
    countLabel->setString(std::to_string(n));
    countLabel->setVisible(n > 0);
}

// Area-changed and number pieces only swap their image; the others get a colour effect, a burst
// and two sparkles. All of them pulse. RunNoSelMode has to come before the next selection, because
// the fields remember just one set of nodes.
void FruitMode::RunSelMode(const engine::ParticleTemplate& glow,
                           const engine::ParticleTemplate& burst,
                           const engine::ParticleTemplate& spark) {
    if (djType == ZhouWeiBian) {
        ShowFrame(this, FrameName("zhouweibian%d.png", type));
    } else if (isLiveNumber()) {
        ShowFrame(this, FrameName("fruitmove%d.png", type));
    } else {
        const engine::Vec2 c = centre();
        // Movers and their destinations have no colour effect node; they get the sparkles only.
        if (type >= Fruit1 && type <= Fruit6) {
            // The range test above keeps the index inside the table, whose entry 0 is unused.
            selectedLook =
                MyClass::RunCsbAction(this, xuanzeTable[type], c, false, 0, 1.0f, -1, 0.0f, nullptr,
                                      [](engine::Node* look) { look->setScale(1.0f); });
            if (selectedLook && isPrecolouredProp(djType)) selectedLook->setVisible(false);
        }
        if (auto* flash = engine::ParticleSystem::create(burst)) {
            flash->setPosition(c);
            flash->setScale(0.5f);
            addChild(flash, kParticleZOrder);
            // The burst removes itself after 0.4 s, so no field holds it; the glow and the spark
            // stay until RunNoSelMode drops them.
            flash->runAction(engine::Sequence::create(engine::ScaleTo::create(0.4f, 0.9f),
                                                      engine::RemoveSelf::create()));
        }
        starGlow = engine::ParticleSystem::create(glow);
        starSpark = engine::ParticleSystem::create(spark);
        for (engine::ParticleSystem* sparkle : {starGlow, starSpark}) {
            if (!sparkle) continue;
            sparkle->setPosition(c);
            sparkle->setScale(0.9f);
            addChild(sparkle, kParticleZOrder);
        }
    }
    // One beat lasts 0.7 s, up to 1.1 and down to 0.85, and repeats until RunNoSelMode stops it.
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.35f, 1.1f),
                                           engine::ScaleTo::create(0.35f, 0.85f));
    runAction(engine::RepeatForever::create(pulse));
}

// Takes the same branches as RunSelMode to undo what each of them did, then ends the pulse for
// every kind.
void FruitMode::RunNoSelMode() {
    if (djType == ZhouWeiBian) {
        ShowFrame(this, FrameName("zhouweibian%d.png", type));
    } else if (isLiveNumber()) {
        // Undoes the drag's count preview.
        countLabel->setString(std::to_string(maxCount));
        // A preview of 0 has hidden the label, so the text alone would not bring it back.
        countLabel->setVisible(true);
    } else {
        // Clearing the pointer after the removal makes a second call harmless, and looks that were
        // never created are passed over.
        auto drop = [this](auto*& look) {
            if (look) removeChild(look);
            look = nullptr;
        };
        drop(selectedLook);
        drop(starGlow);
        drop(starSpark);
    }
    // This ends every action on the piece, not just the pulse. The scale is reset afterwards
    // because the pulse can stop anywhere between its two sizes.
    stopAllActions();
    setScale(1.0f);
    if (djType != DjNone) SetDaoJuVisible(true);
}

void FruitMode::addOverlay(FruitDJ dj) {
    const engine::Vec2 c = centre();
    if (dj == ZhouWei) {
        MyClass::RunCsbAction(this, kAreaOverlay, c, true, kOverlayTag, 1.0f, 1, 0.0f, nullptr,
                              nullptr);
    } else {
        // The row prop wears the column prop's effect turned a quarter.
        MyClass::RunCsbAction(this, kLineOverlay, c, true, kOverlayTag, 1.0f, 10,
                              dj == Heng ? 90.0f : 0.0f, nullptr, nullptr);
    }
}

// The file is chosen by djType, so SetDaoJu sets that field first. Anything but a row or column
// prop plays the area effect.
void FruitMode::playCreation(int frameEvent, std::function<void()> atEvent) {
    const char* file = djType == Heng  ? kRowCreation
                       : djType == Shu ? kColumnCreation
                                       : kAreaCreation;
    MyClass::RunCsbAction(
        this, file, centre(), false, 0, 1.0f, kCreationZOrder, 0.0f,
        [frameEvent, atEvent = std::move(atEvent)](int event) {
            // The effect may report other frame events; they are ignored.
            if (event == frameEvent) atEvent();
        },
        [](engine::Node* effect) { effect->removeFromParent(); });
}

// With silent set, row, column and area props skip the creation effect and finish within the call.
// The props that change the image play it either way, so their `done` comes later. DjNone runs no
// callback.
void FruitMode::SetDaoJu(FruitDJ dj, bool silent, std::function<void()> done) {
    djType = dj;
    if (!silent) engine::AudioEngine::getInstance()->playEffect("sound/flylizi1.ogg");
    // Wrapped so that an empty `done` is allowed and the callbacks below can hold their own copy.
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    switch (dj) {
        case Heng:
        case Shu:
        case ZhouWei:
            if (silent) {
                addOverlay(dj);
                finish();
            } else {
                playCreation(dj == ZhouWei ? kAreaEvent : kLineEvent, [this, dj, finish] {
                    addOverlay(dj);
                    finish();
                });
            }
            break;
        case TongSe:
        case ZhouWeiBian:
        case LianJie:
            // These change the piece's image once the effect has built up.
            playCreation(kAreaEvent, [this, dj, finish] {
                if (dj == ZhouWeiBian) {
                    ShowFrame(this, FrameName("zhouweibian%d.png", type));
                } else {
                    ShowFrame(this, dj == TongSe ? "color.png" : "linkcolor.png");
                }
                finish();
            });
            break;
        default:
            break;
    }
}

void FruitMode::SetDaoJuVisible(bool visible) {
    if (isPrecolouredProp(djType)) return;
    // There is no overlay before the creation event has added it, nor on a ZhouWeiBian piece; then
    // nothing happens.
    engine::Node* overlay = getChildByTag(kOverlayTag);
    if (overlay && overlay->isVisible() != visible) overlay->setVisible(visible);
}

// Works as a toggle, with origType as its memory. From Fruit2, a call with Fruit3 makes it Fruit3
// and remembers Fruit2; the next call, even with Fruit5, returns to Fruit2 and forgets. With
// nothing remembered, the present kind only redraws the image. DjMao pieces never change.
void FruitMode::ChangType(FruitType kind) {
    if (type == DjMao) return;
    if (origType == FruitNone && kind != type) {
        origType = type;
        type = kind;
    } else if (origType != FruitNone) {
        type = origType;
        origType = FruitNone;
    }
    showKindImage();
}

void FruitMode::ChangType(bool restore) {
    if (type == DjMao || restore) return;
    // With nothing to return to, the next recolouring starts afresh from the present kind.
    origType = FruitNone;
}
