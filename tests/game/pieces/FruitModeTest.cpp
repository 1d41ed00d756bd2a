// FruitMode and DaoJu: images, recolouring, number labels, selected looks and
// prop appearances.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "BoardAssets.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/resources/TextureCache.h"
#include "game/pieces/DaoJu.h"
#include "game/pieces/FruitMode.h"

namespace {

// The virtual time at which a node file's timeline emits frame event `event`;
// -1 if it never does.
double FrameEventTime(const std::string& file, int event) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    // With exceptions turned off, a file that is missing or is not JSON gives a discarded value
    // instead of a throw, and the function answers -1.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return -1;
    const nlohmann::json& timeline = doc["timeline"];
    // The rate is kept as a double so that dividing a frame number by it keeps the fraction: frame
    // 30 at 60 frames a second gives 0.5 s.
    double fps = timeline.value("fps", 60.0);
    // The events are searched in file order and the first match decides, so a number used twice
    // counts at its earlier entry. Both lookups have defaults: an entry without a value reads as
    // -1, and a timeline without events leaves the loop empty.
    for (const nlohmann::json& e : timeline.value("events", nlohmann::json::array()))
        if (e.value("value", -1) == event) return e.value("frame", 0) / fps;
    return -1;
}

// Fixture for single pieces on a running scene. The audio backend is reset before each test, so
// the list of played effects starts empty and sounds can be counted.
class FruitModeTest : public BoardAssetsTest {
protected:
    void SetUp() override {
        BoardAssetsTest::SetUp();
        engine::AudioEngine::getInstance()->setBackend(nullptr);  // a fresh recording device
    }
    // The scene owns the piece, so the raw pointer stays good while the piece is its child. A kind
    // that create refuses comes back as null, because onBoard passes null through.
    FruitMode* piece(FruitType type) { return onBoard(FruitMode::create(type)); }
    // Counts over the whole list since SetUp, matching part of the recorded name so that a folder
    // in front of it does not matter. A test that wants the sounds of one call has to subtract the
    // count taken before it.
    int soundsPlayed(const std::string& file) const {
        const auto& played =
            engine::AudioEngine::getInstance()->getSilentBackend()->effectsPlayed();
        return int(std::count_if(played.begin(), played.end(),
                                 [&](const std::string& s) { return s.find(file) != s.npos; }));
    }
    static engine::ParticleTemplate particle(const char* file) {
        return engine::ParticleTemplate::fromFile(file);
    }
};

TEST_F(FruitModeTest, ImagesAndTouchNameByKind) {
    struct Case {
        FruitType kind;
        const char* frame;
        bool named;
    } cases[] = {{Fruit1, "fruit1.png", true},         {Fruit6, "fruit6.png", true},
                 {Fruit10, "fruit10.png", true},       {FromMode, "frommode.png", true},
                 {FromToMode, "fromtomode.png", true}, {DjMao, "djmao.png", false},
                 {FromModeHere, "fruit1.png", false}};
    for (const Case& c : cases) {
        FruitMode* p = piece(c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Shows(p, c.frame)) << c.frame;
        EXPECT_EQ(p->getName() == "FRUIT", c.named) << c.kind;
        EXPECT_EQ(p->GetDJType(), DjNone);
        EXPECT_EQ(p->GetMaxCount(), 0);
        EXPECT_FALSE(p->IsModeCount());
    }
    // FruitNone is the "no kind" value, also used by GetOrigType for a piece that is not
    // recoloured, and no piece can be made from it.
    EXPECT_EQ(FruitMode::create(FruitNone), nullptr);
}

TEST_F(FruitModeTest, ChangTypeSequences) {
    // Each step: the argument (or -1 for ChangType(false)), then the kind and the
    // kind to return to.
    struct Step {
        int arg;
        FruitType kind, orig;
    };
    const std::vector<Step> sequences[] = {
        // Own kind: only a refresh. Recolour, then back whatever the argument,
        // then again.
        {{2, Fruit2, FruitNone}, {3, Fruit3, Fruit2}, {5, Fruit2, FruitNone}, {4, Fruit4, Fruit2}},
        // false makes the recolouring permanent; the next call recolours from
        // there.
        {{3, Fruit3, Fruit2}, {-1, Fruit3, FruitNone}, {2, Fruit2, Fruit3}, {2, Fruit3, FruitNone}},
    };
    for (const auto& steps : sequences) {
        // One new piece serves a whole sequence, since each step starts from the state the last
        // one left. In the first row, 3 turns Fruit2 into Fruit3 and remembers Fruit2; 5 then
        // restores Fruit2 and forgets it, so 4 can recolour again.
        FruitMode* p = piece(Fruit2);
        for (const Step& s : steps) {
            if (s.arg < 0) {
                p->ChangType(false);
            } else {
                p->ChangType(FruitType(s.arg));
            }
            EXPECT_EQ(p->GetType(), s.kind) << "after " << s.arg;
            EXPECT_EQ(p->GetOrigType(), s.orig) << "after " << s.arg;
            EXPECT_TRUE(Shows(p, "fruit" + std::to_string(s.kind) + ".png"));
        }
    }

    // A drop keeps its kind and its image when asked to recolour.
    FruitMode* drop = piece(DjMao);
    drop->ChangType(Fruit3);
    EXPECT_EQ(drop->GetType(), DjMao);
    EXPECT_TRUE(Shows(drop, "djmao.png"));

    FruitMode* kept = piece(Fruit1);
    kept->ChangType(Fruit4);
    kept->ChangType(true);  // true changes nothing
    // The original kind is still remembered, so the recolouring can still be undone;
    // ChangType(false) would have cleared it to FruitNone.
    EXPECT_EQ(kept->GetOrigType(), Fruit1);
}

TEST_F(FruitModeTest, NumberPieceShowsItsNumberAndRecoloursItsNumberImage) {
    FruitMode* p = piece(Fruit3);
    // A positive count turns a plain piece into a number piece: the image changes from the fruit
    // to the fruitmove set and the label appears.
    p->SetMaxCount(4);
    ASSERT_TRUE(p->IsModeCount());
    EXPECT_TRUE(Shows(p, "fruitmove3.png"));
    engine::LabelAtlas* label = p->getCountLabel();
    EXPECT_EQ(label->getString(), "4");
    EXPECT_TRUE(label->isVisible());
    EXPECT_FLOAT_EQ(label->getScale(), 0.35f);
    EXPECT_FLOAT_EQ(label->getPositionY(), p->getContentSize().height / 2 + 3);

    p->ChangType(Fruit5);
    EXPECT_TRUE(Shows(p, "fruitmove5.png"));
    // The piece is already recoloured, so this second call goes back to Fruit3 although it names
    // Fruit5. The number image follows the kind both ways.
    p->ChangType(Fruit5);
    EXPECT_TRUE(Shows(p, "fruitmove3.png"));
}

TEST_F(FruitModeTest, SetMaxCountZeroHidesTheLabelButKeepsTheNumberImage) {
    FruitMode* p = piece(Fruit2);
    p->SetMaxCount(1);
    p->SetMaxCount(0);
    EXPECT_EQ(p->GetMaxCount(), 0);
    EXPECT_FALSE(p->getCountLabel()->isVisible());
    // IsModeCount stays true at a count of zero, so it does not tell whether a number is left;
    // GetMaxCount does.
    EXPECT_TRUE(p->IsModeCount());
    EXPECT_TRUE(Shows(p, "fruitmove2.png"));
    p->ChangType(Fruit2);  // the next refresh shows the plain colour
    EXPECT_TRUE(Shows(p, "fruit2.png"));
}

// Without its digit image a number piece is still a number piece: the rules read its count.
TEST_F(FruitModeTest, NumberPieceWithoutItsDigitImageKeepsItsCount) {
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({});  // the sheets are loaded; the char map file is now nowhere
    // A char map texture cached by an earlier test would be found without the file, so the cache
    // is emptied as well as the search paths.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::LogCapture logs;
    FruitMode* p = piece(Fruit3);
    p->SetMaxCount(4);
    // The paths go back before the first ASSERT below. A failing ASSERT leaves the test at once,
    // and the shared FileUtils would then stay without paths for the tests that follow.
    files->setSearchPaths(paths);
    EXPECT_TRUE(logs.contains("cannot load char map \"fruitnumber.png\""));
    ASSERT_TRUE(p->IsModeCount());
    EXPECT_EQ(p->GetMaxCount(), 4);
    EXPECT_EQ(p->getCountLabel()->getTexture(), nullptr);
    p->SetMaxCountLabel(2);
    EXPECT_EQ(p->getCountLabel()->getString(), "2");
}

TEST_F(FruitModeTest, CountPreviewHidesAtZeroAndIsUndoneByRunNoSelMode) {
    FruitMode* p = piece(Fruit4);
    p->SetMaxCount(2);
    // The preview changes the label alone. The stored count stays 2 throughout, which is what lets
    // RunNoSelMode write the old number back and show the label again after the preview of 0 hid
    // it.
    p->SetMaxCountLabel(1);
    EXPECT_EQ(p->getCountLabel()->getString(), "1");
    p->SetMaxCountLabel(0);
    EXPECT_FALSE(p->getCountLabel()->isVisible());
    EXPECT_EQ(p->GetMaxCount(), 2);
    p->RunNoSelMode();
    EXPECT_TRUE(p->getCountLabel()->isVisible());
    EXPECT_EQ(p->getCountLabel()->getString(), "2");
}

struct PropCase {
    FruitDJ dj;
    const char* creation;
    int event;
    const char* frameAfter;  // the piece's image once the prop is in place
    float overlayRotation;   // < 0: no overlay
};

// The images are those of a Fruit2 piece. Row, column and area props keep the fruit image and add
// an overlay, while the colour props replace the image and have none.
const PropCase kProps[] = {
    {Heng, "effect_hengbaozha_shengcheng.csb", 8, "fruit2.png", 90},
    {Shu, "effect_shubaozha_shengcheng.csb", 8, "fruit2.png", 0},
    {ZhouWei, "effect_fanweibaozha_shengcheng.csb", 15, "fruit2.png", 0},
    {TongSe, "effect_fanweibaozha_shengcheng.csb", 15, "color.png", -1},
    {ZhouWeiBian, "effect_fanweibaozha_shengcheng.csb", 15, "zhouweibian2.png", -1},
    {LianJie, "effect_fanweibaozha_shengcheng.csb", 15, "linkcolor.png", -1},
};

TEST_F(FruitModeTest, PropArrivesAtItsCreationEffectsFrameEvent) {
    for (const PropCase& c : kProps) {
        // The expected moment is read from the effect file itself, so a retimed effect moves the
        // expectation with it. The check below rejects -1, and also an event on frame 0, which
        // would leave no time before it to test.
        const double at = FrameEventTime(c.creation, c.event);
        ASSERT_GT(at, 0) << c.creation << " has no frame event " << c.event;
        for (bool silent : {false, true}) {
            // Silent row, column and area props skip the creation effect.
            const bool immediate = silent && c.overlayRotation >= 0;
            FruitMode* p = piece(Fruit2);
            // The list of played sounds grows over the passes of both loops, so each pass compares
            // with its own starting count.
            const int soundsBefore = soundsPlayed("sound/flylizi1.ogg");
            int done = 0;
            // The callback writes to a local of this pass, so it must have run before the pass
            // ends; the long advance further down also gives a second call the chance to show up.
            // The prop type is readable at once, before the callback comes.
            p->SetDaoJu(c.dj, silent, [&done] { ++done; });
            EXPECT_EQ(p->GetDJType(), c.dj);
            EXPECT_EQ(soundsPlayed("sound/flylizi1.ogg") - soundsBefore, silent ? 0 : 1);
            if (immediate) {
                EXPECT_EQ(done, 1) << c.dj << " silent";
            } else {
                EXPECT_EQ(done, 0) << c.dj;
                // Stops 5 ms short of the event and then covers the rest: for an event at 0.5 s,
                // nothing may be reported at 0.495 s and one call must have come at 0.5 s.
                runner.advance(at - 0.005);
                EXPECT_EQ(done, 0) << c.dj << " before its frame event";
                runner.advance(0.005);
                EXPECT_EQ(done, 1) << c.dj << " at its frame event";
            }
            EXPECT_TRUE(Shows(p, c.frameAfter)) << c.dj;
            engine::Node* overlay = p->getChildByTag(FruitMode::kOverlayTag);
            if (c.overlayRotation < 0) {
                EXPECT_EQ(overlay, nullptr) << c.dj;
            } else {
                ASSERT_NE(overlay, nullptr) << c.dj;
                EXPECT_FLOAT_EQ(overlay->getRotation(), c.overlayRotation);
            }
            // The creation effect removes itself after its last frame; done stays at
            // one.
            runner.advance(2.0);
            EXPECT_EQ(done, 1) << c.dj;
            EXPECT_EQ(p->getChildrenCount(), overlay ? 1u : 0u) << c.dj;
        }
    }
}

TEST_F(FruitModeTest, OverlayVisibilityFollowsSetDaoJuVisibleExceptForColourProps) {
    FruitMode* row = piece(Fruit1);
    // A silent column prop has its overlay as soon as the call returns, so no time needs to pass
    // here. The null callback shows that a caller need not ask for the report.
    row->SetDaoJu(Shu, true, nullptr);
    engine::Node* overlay = row->getChildByTag(FruitMode::kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    row->SetDaoJuVisible(false);
    EXPECT_FALSE(overlay->isVisible());
    // A piece that was never selected: RunNoSelMode stops, rescales and shows the
    // overlay.
    row->runAction(engine::ScaleTo::create(1.0f, 2.0f));
    // Halfway through, the scale is about 1.5 and the action is still running, so both the stop
    // and the return to 1 can be seen.
    runner.advance(0.5);
    row->RunNoSelMode();
    EXPECT_EQ(row->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(row->getScale(), 1.0f);
    EXPECT_TRUE(overlay->isVisible());

    FruitMode* marked = piece(Fruit3);
    // SetDaoJuDan sets the prop type and nothing else that shows: the fruit image stays and no
    // overlay or effect is added.
    marked->SetDaoJuDan(ZhouWei);
    EXPECT_EQ(marked->GetDJType(), ZhouWei);
    EXPECT_TRUE(Shows(marked, "fruit3.png"));
    EXPECT_EQ(marked->getChildrenCount(), 0u);
}

TEST_F(FruitModeTest, SelectedLookComesAndGoes) {
    const engine::ParticleTemplate glow = particle("play_particle_xuanze_star.plist");
    const engine::ParticleTemplate burst = particle("play_particle_xuanze_star02.plist");
    const engine::ParticleTemplate spark = particle("play_particle_xuanze_star03.plist");
    ASSERT_TRUE(glow.valid());

    FruitMode* p = piece(Fruit5);
    p->RunSelMode(glow, burst, spark);
    ASSERT_NE(p->getSelectedLook(), nullptr);
    EXPECT_TRUE(p->getSelectedLook()->isVisible());
    // A negative order draws the look behind the piece's own image.
    EXPECT_EQ(p->getSelectedLook()->getLocalZOrder(), -1);
    EXPECT_EQ(p->getChildrenCount(), 4u);  // look, burst, glow, spark
    runner.advance(0.35);
    // The selected piece pulses: it has grown to 1.1 at 0.35 s and shrunk to 0.85 at 0.7 s.
    EXPECT_NEAR(p->getScale(), 1.1f, 1e-3);
    runner.advance(0.35);
    EXPECT_NEAR(p->getScale(), 0.85f, 1e-3);
    EXPECT_EQ(p->getChildrenCount(), 3u);  // the burst removed itself after 0.4 s

    p->RunNoSelMode();
    EXPECT_EQ(p->getSelectedLook(), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(p->getScale(), 1.0f);

    // Colour props keep their own image: the colour effect node is there but
    // hidden.
    FruitMode* same = piece(Fruit1);
    same->SetDaoJu(TongSe, true, nullptr);
    // A silent colour prop still arrives through its creation effect, so the piece must be given
    // time to take its own image before it is selected.
    runner.advance(2.0);
    same->RunSelMode(glow, burst, spark);
    ASSERT_NE(same->getSelectedLook(), nullptr);
    EXPECT_FALSE(same->getSelectedLook()->isVisible());
}

TEST_F(FruitModeTest, MarkersByProp) {
    struct Case {
        FruitDJ dj;
        const char* frame;
        bool visible;
        float overlayRotation;  // < 0: none
    } cases[] = {{Heng, "daojubk.png", true, 90},
                 {Shu, "daojubk.png", true, 0},
                 {ZhouWei, "daojubk.png", true, 0},
                 {TongSe, "color.png", false, -1}};
    for (const Case& c : cases) {
        DaoJu* marker = onBoard(DaoJu::create(c.dj, Fruit4));
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(Shows(marker, c.frame));
        // The marker of a colour prop has its image set but starts hidden, and it carries no
        // overlay; the other three are visible with one.
        EXPECT_EQ(marker->isVisible(), c.visible);
        EXPECT_EQ(marker->GetType(), c.dj);
        EXPECT_EQ(marker->GetFruitType(), Fruit4);
        engine::Node* overlay = marker->getChildByTag(FruitMode::kOverlayTag);
        EXPECT_EQ(overlay != nullptr, c.overlayRotation >= 0);
        if (overlay) {
            EXPECT_FLOAT_EQ(overlay->getRotation(), c.overlayRotation);
        }
    }
    EXPECT_EQ(DaoJu::create(DjNone, Fruit1), nullptr);
}

}  // namespace
