// TextureCache: caching by full path, byte transforms, and async loads delivered in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/LoaderWait.h"
#include "engine/resources/ScratchDir.h"
#include "engine/resources/TextureCache.h"

using engine::FileUtils;
using engine::Texture2D;
using engine::TextureCache;

namespace {

// Exercises the texture cache through synchronous loads, loads handed to a loader thread, and
// textures that drop their pixels after upload and decode them again. An asynchronous request
// queues work for the loader, and its callback runs on the test's thread when processAsyncResults,
// or a Director frame, delivers the result. The cache, the search paths and the uploader hooks are
// shared by the whole process, so the tests put back what they change. Later tests stream big
// images in bands to a recording uploader.
const std::string kImages = std::string(QUENLAR_TEST_DATA) + "/resources/images";

// Inverts the bits of the bytes at even offsets: its own inverse.
bool flipEvenBytes(std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i] = std::uint8_t(~bytes[i]);
    return true;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({kImages, scratch.path()});
        std::vector<std::uint8_t> png = FileUtils::getInstance()->getDataFromFile("rgba4x2.png");
        flipEvenBytes(png);
        scratch.write("scrambled.png", std::string(png.begin(), png.end()));
    }
    void TearDown() override {
        cache->removeAllTextures();
        cache->setLoaderThreads(1);
        engine::AutoreleasePool::instance().drain();
        FileUtils::getInstance()->setSearchPaths(saved_);
    }
    // Runs frames until every async request has been delivered.
    void runFramesUntilDelivered() {
        testutil::runFramesUntil([this] { return cache->pendingAsyncCount() == 0; },
                                 [this] { cache->processAsyncResults(); });
        ASSERT_EQ(cache->pendingAsyncCount(), 0u);
    }
    TextureCache* cache = TextureCache::getInstance();
    testutil::ScratchDir scratch;
    std::vector<std::string> saved_;
};

TEST_F(TextureCacheTest, SyncLoadIsCachedByFullPath) {
    Texture2D* a = cache->addImage("rgba4x2.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 4);
    EXPECT_EQ(a->getPixelsHigh(), 2);
    EXPECT_EQ(a->getPath(), kImages + "/rgba4x2.png");
    // The short name and the full path lead to one entry, so the same texture object comes back,
    // not a second decode.
    EXPECT_EQ(cache->addImage(kImages + "/rgba4x2.png"), a);
    EXPECT_EQ(cache->getTextureForKey("rgba4x2.png"), a);
    EXPECT_EQ(cache->getTextureForKey(kImages + "/rgba4x2.png"), a);
    cache->removeTextureForKey("rgba4x2.png");
    EXPECT_EQ(cache->getTextureForKey("rgba4x2.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingAndUndecodableFilesGiveNull) {
    engine::LogCapture logs;
    EXPECT_EQ(cache->addImage("absent.png"), nullptr);
    EXPECT_TRUE(logs.contains("image not found: absent.png"));
    EXPECT_EQ(cache->addImage("not-an-image.png"), nullptr);
    EXPECT_TRUE(logs.contains("cannot decode"));
    // Failures leave no entry behind, so a later request for the same name tries the file again.
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(TextureCacheTest, TransformRunsBeforeDecoding) {
    // Without the transform the file cannot be decoded. That failure must not be remembered, or
    // the next call with the transform would fail too.
    EXPECT_EQ(cache->addImage("scrambled.png"), nullptr);
    Texture2D* t = cache->addImage("scrambled.png", flipEvenBytes);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixels()[0], 255);  // the red top-left pixel
    // This test has not loaded rgba4x2.png before, so no cached texture can answer and the null
    // comes from the transform returning false.
    EXPECT_EQ(cache->addImage("rgba4x2.png", [](auto&) { return false; }), nullptr);
}

// Loaded textures let their pixels go once uploaded and decode them again (through the byte
// transform) for the next upload, synchronous and asynchronous loads alike.
TEST_F(TextureCacheTest, UploadedTexturesDecodeTheirPixelsAgainWhenAskedFor) {
    // The reference keeps this texture alive after its key is removed below. The removal makes the
    // asynchronous request load the file anew instead of being answered from the cache.
    engine::RefPtr<Texture2D> plain(cache->addImage("rgba4x2.png"));
    Texture2D* scrambled = cache->addImage("scrambled.png", flipEvenBytes);
    Texture2D* later = nullptr;
    cache->removeTextureForKey("rgba4x2.png");
    cache->addImageAsync("rgba4x2.png", [&later](Texture2D* t) { later = t; });
    runFramesUntilDelivered();
    for (Texture2D* t : {plain.get(), scrambled, later}) {
        ASSERT_NE(t, nullptr);
        // Taken as a copy, because uploaded() empties the texture's own pixels and the later
        // comparison needs them. The size is 4 by 2 pixels at 4 bytes each, 32 bytes.
        const std::vector<std::uint8_t> decoded = t->getPixels();
        ASSERT_EQ(decoded.size(), 4u * 2u * 4u);
        t->uploaded();
        EXPECT_TRUE(t->getPixels().empty()) << t->getPath();
        EXPECT_EQ(t->pixelsForUpload(), decoded) << t->getPath();
    }
}

TEST(Texture2DPixels, OnlyPixelsThatCanComeBackGoAfterUpload) {
    struct Case {
        const char* what;
        bool source, sourceWorks, keep;
        bool goneAfterUpload;
        std::size_t bytesForUpload;
    };
    // Pixels go after an upload only if a source is set and nobody asked to keep them. A 2 by 2
    // texture has 16 bytes, so 16 means the pixels were kept or decoded again, and 0 means the
    // source failed.
    const Case cases[] = {
        {"made in code", false, false, false, false, 16},
        {"decodable again", true, true, false, true, 16},
        {"kept for a reader", true, true, true, false, 16},
        {"source failing", true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        engine::RefPtr<Texture2D> t(Texture2D::create(2, 2, std::vector<std::uint8_t>(16, 7)));
        if (c.source)
            t->setPixelSource([&c](std::vector<std::uint8_t>& rgba) {
                // The buffer is filled even when the source goes on to report failure, so the
                // expected size of 0 shows that a failed source's bytes are discarded.
                rgba.assign(16, 7);
                return c.sourceWorks;
            });
        t->setKeepPixels(c.keep);
        t->uploaded();
        EXPECT_EQ(t->getPixels().empty(), c.goneAfterUpload) << c.what;
        EXPECT_EQ(t->pixelsForUpload().size(), c.bytesForUpload) << c.what;
    }
    engine::AutoreleasePool::instance().drain();
}

// A backend that uploads at once gets every texture that can decode its pixels again, as it is
// made; the others wait for their first draw.
TEST(Texture2DPixels, EarlyUploaderTakesTexturesThatCanDecodeAgain) {
    struct Case {
        const char* what;
        bool pixels, source;
        bool offered;
    };
    const Case cases[] = {
        {"decoded, decodable again", true, true, true},
        {"made in code", true, false, false},
        {"size-only placeholder", false, true, false},
    };
    std::vector<Texture2D*> offered;
    // Stands in for a backend that uploads at once: it notes the texture and marks it uploaded,
    // which lets the pixels go.
    Texture2D::setEarlyUploader([&offered](Texture2D& t) {
        offered.push_back(&t);
        t.uploaded();
    });
    for (const Case& c : cases) {
        offered.clear();
        engine::RefPtr<Texture2D> t(Texture2D::create(
            2, 2, c.pixels ? std::vector<std::uint8_t>(16, 7) : std::vector<std::uint8_t>{}));
        if (c.source)
            t->setPixelSource([](std::vector<std::uint8_t>& rgba) {
                rgba.assign(16, 7);
                return true;
            });
        // The whole list is compared, so a texture offered twice fails as well as one offered
        // wrongly or not at all.
        EXPECT_EQ(offered, c.offered ? std::vector<Texture2D*>{t.get()} : std::vector<Texture2D*>{})
            << c.what;
        // The placeholder had no pixels to begin with, so it is empty although it was not offered.
        EXPECT_EQ(t->getPixels().empty(), c.offered || !c.pixels) << c.what;
    }
    // The uploader is shared by all textures and holds a reference to the local list, so it must
    // be cleared before this test returns.
    Texture2D::setEarlyUploader(nullptr);
    engine::RefPtr<Texture2D> after(Texture2D::create(2, 2, std::vector<std::uint8_t>(16, 7)));
    after->setPixelSource([](std::vector<std::uint8_t>&) { return true; });
    EXPECT_EQ(after->getPixels().size(), 16u) << "no uploader: the pixels stay until a draw";
    engine::AutoreleasePool::instance().drain();
}

TEST_F(TextureCacheTest, AsyncLoadsArriveInRequestOrder) {
    // Loaded beforehand so that the later request for this file finds it in the cache.
    Texture2D* cached = cache->addImage("rgb3x1.png");
    std::vector<std::string> order;
    auto record = [&](const char* tag) {
        return [&order, tag](Texture2D* t) {
            order.push_back(std::string(tag) +
                            (t ? ":" + std::to_string(t->getPixelsWide()) : ":null"));
        };
    };
    cache->addImageAsync("gradient64.png", record("gradient"));
    cache->addImageAsync("scrambled.png", record("scrambled"), flipEvenBytes);
    cache->addImageAsync("rgb3x1.png", record("cached"));
    EXPECT_EQ(order, (std::vector<std::string>{"cached:3"}));  // at once, before returning
    cache->addImageAsync("absent.png", record("absent"));
    cache->addImageAsync("not-an-image.png", record("bad"));
    cache->addImageAsync("orange16x8.jpg", record("jpeg"));
    cache->addImageAsync("gradient64.png", record("again"));
    // The missing file has been answered too, with null and before its request returned. The other
    // five requests wait for frames, which is why absent comes ahead of gradient in the final
    // order.
    EXPECT_EQ(order.size(), 2u);
    runFramesUntilDelivered();
    EXPECT_EQ(order, (std::vector<std::string>{"cached:3", "absent:null", "gradient:64",
                                               "scrambled:4", "bad:null", "jpeg:16", "again:64"}));
    EXPECT_EQ(cache->getTextureForKey("rgb3x1.png"), cached);
    Texture2D* gradient = cache->getTextureForKey("gradient64.png");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getPixels().size(), 64u * 64u * 4u);
    EXPECT_EQ(cache->getTextureForKey("scrambled.png")->getPixels()[0], 255);
}

// Decoded sheets do not pile up: past a budget of decoded bytes waiting for delivery, the
// loader decodes the next image only once the main thread has taken what it holds. Small
// images run ahead.
TEST_F(TextureCacheTest, LoaderHoldsBackBigImagesUntilDelivered) {
    ASSERT_GT(2048u * 1536u * 4u, TextureCache::kLoaderHeldBytes);
    std::atomic<int> decoded{0};
    auto counting = [&decoded](std::vector<std::uint8_t>&) {
        ++decoded;
        return true;
    };
    auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    };
    std::vector<std::string> order;
    auto request = [&](const char* file) {
        cache->addImageAsync(
            file, [&order, file](Texture2D* t) { order.push_back(t ? file : "null"); }, counting);
    };
    for (const char* file : {"rgba4x2.png", "orange16x8.jpg", "gradient64.png"}) request(file);
    EXPECT_TRUE(waitFor([&] { return decoded == 3; })) << "small images decode undelivered";
    for (int i = 0; i < 3; ++i) request("flat2048x1536.png");
    ASSERT_TRUE(waitFor([&] { return decoded == 4; }));
    for (int taken = 1; taken <= 3; ++taken) {
        // Given time to run ahead, the loader still holds just the one big image.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(decoded.load(), 3 + taken);
        ASSERT_TRUE(waitFor([&] {
            cache->processAsyncResults();
            return order.size() >= 3u + taken;
        }));
        if (taken < 3) {
            ASSERT_TRUE(waitFor([&] { return decoded == 4 + taken; }));
        }
        cache->removeTextureForKey("flat2048x1536.png");  // the next one decodes afresh
    }
    EXPECT_EQ(order, (std::vector<std::string>{"rgba4x2.png", "orange16x8.jpg", "gradient64.png",
                                               "flat2048x1536.png", "flat2048x1536.png",
                                               "flat2048x1536.png"}));
}

// Waiting for loads (recorded and replayed plays): one frame delivers every load asked for
// before it, in order; what a callback asks for arrives in the next frame.
TEST_F(TextureCacheTest, WaitingFrameDeliversEverythingRequestedBeforeIt) {
    cache->setWaitForAsyncLoads(true);
    std::vector<std::string> order;
    auto record = [&order](const char* tag) {
        return [&order, tag](Texture2D* t) { order.push_back(t ? tag : "null"); };
    };
    cache->addImageAsync("gradient64.png", [&](Texture2D* t) {
        record("gradient")(t);
        cache->addImageAsync("rgb3x1.png", record("from a callback"));
    });
    cache->addImageAsync("absent.png", record("absent"));
    cache->addImageAsync("scrambled.png", record("scrambled"), flipEvenBytes);
    cache->addImageAsync("orange16x8.jpg", record("jpeg"));
    cache->processAsyncResults();
    // The null of the missing file comes first because it was given at the request. The other
    // three follow in request order, all from one call.
    EXPECT_EQ(order, (std::vector<std::string>{"null", "gradient", "scrambled", "jpeg"}));
    // The request made inside the gradient callback is still waiting: a frame takes on only what
    // was asked for before it, so a callback that keeps requesting cannot hold it up forever.
    EXPECT_EQ(cache->pendingAsyncCount(), 1u);
    cache->processAsyncResults();
    EXPECT_EQ(order.back(), "from a callback");
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    // The mode belongs to the shared cache, so leaving it on would change how later tests get
    // their loads.
    cache->setWaitForAsyncLoads(false);
}

// A band uploader as a backend would be: it keeps the rows it is given, and may refuse.
struct BandRecorder {
    bool accept = true;
    std::map<const Texture2D*, std::vector<std::uint8_t>> rows;
    struct Band {
        const Texture2D* texture;
        int y, count;
    };
    std::vector<Band> bands;
    void install() {
        // The first function is asked once per texture whether it takes it, and must size the
        // buffer then, since the second writes each band at its row offset. For a texture 640
        // wide, row 100 starts at byte 256000.
        Texture2D::setBandUploader(
            {[this](Texture2D& t) {
                 if (accept)
                     rows[&t].assign(std::size_t(t.getPixelsWide()) * t.getPixelsHigh() * 4, 0);
                 return accept;
             },
             [this](Texture2D& t, int y, int count, const std::uint8_t* rgba) {
                 bands.push_back({&t, y, count});
                 const std::size_t stride = std::size_t(t.getPixelsWide()) * 4;
                 std::copy(rgba, rgba + stride * count, rows[&t].begin() + stride * y);
             }});
    }
    // The installed functions hold a pointer to this object, so they must be removed before it
    // goes.
    ~BandRecorder() { Texture2D::setBandUploader({}); }
};

// Decodes without the cache, to give a reference to compare with. It returns a value, so it can
// use EXPECT but not ASSERT, which needs a void function.
std::vector<std::uint8_t> decodedPixels(const std::string& name) {
    engine::Image image;
    EXPECT_TRUE(
        engine::loadImageFile(FileUtils::getInstance()->fullPathForFilename(name), {}, image));
    return image.rgba();
}

// With a band uploader, a big PNG goes to it a band at a time, top first, and its callback
// comes once the last band is in, still in request order; small images and JPEGs go whole.
// An uploader that refuses the texture leaves the bands to the texture's own pixels.
TEST_F(TextureCacheTest, BigImagesStreamInBandsToABandUploader) {
    const std::vector<std::uint8_t> whole = decodedPixels("pattern640x480.png");
    // The image has 640 by 480 by 4, or 1228800, bytes. Below the threshold it would be loaded
    // whole and the band checks would have nothing to look at.
    ASSERT_GE(whole.size(), TextureCache::kBandedImageBytes);
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "uploader takes it" : "uploader refuses");
        BandRecorder bands;
        bands.accept = accept;
        bands.install();
        std::vector<std::string> order;
        Texture2D* big = nullptr;
        cache->addImageAsync("pattern640x480.png", [&](Texture2D* t) {
            order.push_back("big");
            big = t;
        });
        cache->addImageAsync("gradient64.png", [&](Texture2D*) { order.push_back("small"); });
        cache->addImageAsync("flat1024x768.png", [&](Texture2D*) { order.push_back("flat"); });
        runFramesUntilDelivered();
        EXPECT_EQ(order, (std::vector<std::string>{"big", "small", "flat"}));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big, cache->getTextureForKey("pattern640x480.png"));
        if (accept) {
            EXPECT_TRUE(big->getPixels().empty()) << "never whole in memory";
            EXPECT_EQ(bands.rows[big], whole);
            // Holds the row at which each texture's next band must start, 0 for one not seen yet.
            // A gap, an overlap or a wrong order breaks the equality, and the final values give
            // the total rows received.
            std::map<const Texture2D*, int> next;
            for (const auto& band : bands.bands) {
                EXPECT_EQ(band.y, next[band.texture]) << "top first, no gaps";
                EXPECT_LE(std::size_t(band.count) * band.texture->getPixelsWide() * 4,
                          TextureCache::kBandBytes);
                next[band.texture] += band.count;
            }
            const Texture2D* flat = cache->getTextureForKey("flat1024x768.png");
            EXPECT_EQ(next, (std::map<const Texture2D*, int>{{big, 480}, {flat, 768}}))
                << "the two big images whole, nothing else";
            EXPECT_EQ(big->pixelsForUpload(), whole) << "decodes again when asked";
        } else {
            // After a refusal the image must still be complete, this time in the texture's own
            // pixels, with no band sent to the uploader.
            EXPECT_EQ(big->getPixels(), whole);
            EXPECT_TRUE(bands.bands.empty());
        }
        EXPECT_EQ(cache->getTextureForKey("gradient64.png")->getPixels().size(), 64u * 64u * 4u);
        // Without this the second round would find all three files in the cache and stream
        // nothing.
        cache->removeAllTextures();
    }
}

// A big image damaged part way calls back with null, and so does the wait mode's frame, which
// takes a streamed image whole.
TEST_F(TextureCacheTest, StreamedImagesFailWholeAndArriveInOneWaitingFrame) {
    BandRecorder bands;
    bands.install();
    std::vector<std::uint8_t> png = FileUtils::getInstance()->getDataFromFile("pattern640x480.png");
    // Three quarters of the file leaves the header and many rows intact, so the failure comes only
    // after decoding has begun.
    png.resize(png.size() * 3 / 4);
    scratch.write("cut640x480.png", std::string(png.begin(), png.end()));
    std::vector<std::string> order;
    auto record = [&order](const char* tag) {
        return [&order, tag](Texture2D* t) { order.push_back(t ? tag : "null"); };
    };
    cache->setWaitForAsyncLoads(true);
    cache->addImageAsync("cut640x480.png", record("cut"));
    cache->addImageAsync("pattern640x480.png", record("pattern"));
    cache->addImageAsync("rgba4x2.png", record("small"));
    cache->processAsyncResults();
    cache->setWaitForAsyncLoads(false);
    EXPECT_EQ(order, (std::vector<std::string>{"null", "pattern", "small"}));
    // The broken texture must not stay in the cache, or a later request would be handed a
    // half-filled image.
    EXPECT_EQ(cache->getTextureForKey("cut640x480.png"), nullptr);
    EXPECT_FALSE(bands.bands.empty());
}

// Runs frames until every request is delivered or `seconds` pass; false on the timeout.
bool deliveredWithin(TextureCache* cache, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (cache->pendingAsyncCount() > 0 && std::chrono::steady_clock::now() < end) {
        cache->processAsyncResults();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cache->pendingAsyncCount() == 0;
}

// Several loader threads decode side by side (the second image starts while the first is still
// in hand), and what finishes early waits for everything asked for before it.
TEST_F(TextureCacheTest, SeveralLoadersDecodeSideBySideDeliveringInRequestOrder) {
    cache->setLoaderThreads(3);
    std::atomic<bool> secondStarted{false}, releaseFirst{false};
    auto first = [&](std::vector<std::uint8_t>&) {
        for (int i = 0; i < 5000 && !releaseFirst; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    };
    auto second = [&](std::vector<std::uint8_t>& bytes) {
        secondStarted = true;
        return flipEvenBytes(bytes);
    };
    std::vector<std::string> order;
    auto record = [&order](const char* tag) {
        return [&order, tag](Texture2D* t) { order.push_back(t ? tag : "null"); };
    };
    cache->addImageAsync("gradient64.png", record("first"), first);
    cache->addImageAsync("scrambled.png", record("second"), second);
    cache->addImageAsync("orange16x8.jpg", record("third"));
    for (int i = 0; i < 5000 && !secondStarted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(secondStarted) << "the second image waited for the first one's loader";
    for (int i = 0; i < 50; ++i) {
        cache->processAsyncResults();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(order.empty()) << "delivered ahead of the first: " << order.front();
    releaseFirst = true;
    runFramesUntilDelivered();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(cache->getTextureForKey("scrambled.png")->getPixels()[0], 255);
}

// Each loader thread adds its budget to what may wait for delivery: with three, a small image
// asked for after a big one decodes while an earlier image is still in hand, although the big
// one alone holds more than one thread's budget.
TEST_F(TextureCacheTest, EachLoaderThreadAddsToWhatMayWaitForDelivery) {
    ASSERT_GT(2048u * 1536u * 4u, TextureCache::kLoaderHeldBytes);
    ASSERT_LT(2048u * 1536u * 4u, 3 * TextureCache::kLoaderHeldBytes);
    cache->setLoaderThreads(3);
    std::atomic<bool> releaseFirst{false}, bigStarted{false}, smallRan{false};
    auto wait = [](const std::atomic<bool>& flag) {
        for (int i = 0; i < 5000 && !flag; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return flag.load();
    };
    std::vector<std::string> order;
    auto record = [&order](const char* tag) {
        return [&order, tag](Texture2D* t) { order.push_back(t ? tag : "null"); };
    };
    cache->addImageAsync("gradient64.png", record("first"), [&](std::vector<std::uint8_t>&) {
        wait(releaseFirst);
        return true;
    });
    cache->addImageAsync("flat2048x1536.png", record("big"), [&](std::vector<std::uint8_t>&) {
        bigStarted = true;
        return true;
    });
    ASSERT_TRUE(wait(bigStarted));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the big one decoded and held
    cache->addImageAsync("rgba4x2.png", record("small"), [&](std::vector<std::uint8_t>&) {
        smallRan = true;
        return true;
    });
    EXPECT_TRUE(wait(smallRan)) << "the small image waited for the big one's delivery";
    releaseFirst = true;
    runFramesUntilDelivered();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "big", "small"}));
}

// A streamed image that is due goes on though later images, decoded meanwhile by the other
// threads, hold more than the budget: nothing else can be delivered before it.
TEST_F(TextureCacheTest, DueStreamedImageGoesOnPastWhatLaterImagesHold) {
    cache->setLoaderThreads(3);
    BandRecorder bands;
    bands.install();
    auto late = [](std::vector<std::uint8_t>&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    };
    std::vector<std::string> order;
    auto record = [&order](const char* tag) {
        return [&order, tag](Texture2D* t) { order.push_back(t ? tag : "null"); };
    };
    cache->addImageAsync("pattern640x480.png", record("due"), late);
    cache->addImageAsync("flat2048x1536.png", record("big"));
    cache->addImageAsync("flat1024x768.png", record("flat"));
    ASSERT_TRUE(deliveredWithin(cache, 20))
        << "the due image waited for later ones: " << order.size();
    EXPECT_EQ(order, (std::vector<std::string>{"due", "big", "flat"}));
    EXPECT_EQ(bands.rows[cache->getTextureForKey("pattern640x480.png")],
              decodedPixels("pattern640x480.png"));
}

TEST_F(TextureCacheTest, RemoveAllStopsTheWorkerAndDropsUndelivered) {
    int calls = 0;
    for (int i = 0; i < 4; ++i)
        cache->addImageAsync("gradient64.png", [&](Texture2D*) { ++calls; });
    cache->removeAllTextures();
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    cache->processAsyncResults();
    EXPECT_EQ(calls, 0);
    // A later request starts a new worker.
    cache->addImageAsync("rgba4x2.png", [&](Texture2D* t) { calls += t ? 10 : 100; });
    runFramesUntilDelivered();
    EXPECT_EQ(calls, 10);
}

// The frame loop knows nothing of the cache: the cache's own frame task delivers its loads.
TEST_F(TextureCacheTest, DirectorFramesDeliverAsyncLoads) {
    Texture2D* got = nullptr;
    cache->addImageAsync("rgba4x2.png", [&](Texture2D* t) { got = t; });
    // Here the wait ends on the callback's result, and the frames are full Director frames, so the
    // test does not call processAsyncResults itself.
    testutil::runFramesUntil([&] { return got != nullptr; },
                             [] { engine::Director::getInstance()->mainLoop(1.0f / 60); });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 4);
}

TEST_F(TextureCacheTest, ImageKeyedTexture) {
    engine::Image image;
    ASSERT_TRUE(image.initWithRGBA(1, 1, {1, 2, 3, 4}));
    Texture2D* t = cache->addImage(&image, "custom-key");
    ASSERT_NE(t, nullptr);
    // A key already in the cache is answered without looking at the image, so null is accepted.
    // For an unknown key, as in the last check, there is nothing to build from and the result is
    // null.
    EXPECT_EQ(cache->addImage(nullptr, "custom-key"), t);
    EXPECT_EQ(cache->getTextureForKey("custom-key"), t);
    EXPECT_EQ(cache->addImage(nullptr, "other-key"), nullptr);
}

}  // namespace
