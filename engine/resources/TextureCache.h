// TextureCache: textures by full path, loaded synchronously or by background loader threads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class TextureCache {
public:
    // Rewrites a file's bytes before decoding (the game's scrambled sheets plug in here);
    // false means the bytes cannot be used. Runs on the loader thread for async loads.
    using ByteTransform = std::function<bool(std::vector<std::uint8_t>&)>;
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // The cached texture of the file, loading it when absent. Null (logged) when the file is
    // missing or does not decode. The cache owns the texture.
    Texture2D* addImage(const std::string& path);
    Texture2D* addImage(const std::string& path, const ByteTransform& transform);
    // A texture from a decoded image, cached under key (an existing key answers its texture).
    Texture2D* addImage(Image* image, const std::string& key);

    // Loads on a loader thread; processAsyncResults later makes the texture on the main thread
    // and calls back, in request order, whichever thread finished first. Decoded images wait for
    // delivery up to kLoaderHeldBytes for each loader thread: past that a loader starts the next
    // once they were delivered, so big sheets come one a frame and small images run ahead. A
    // cached texture, or a missing file (with null), calls back at once, before this returns.
    void addImageAsync(const std::string& path, Callback callback, ByteTransform transform = {});
    // How many loader threads decode side by side (at least 1, the default). Each adds
    // kLoaderHeldBytes to what may wait for delivery (the images after a big one decode while it
    // does) and may have one image in hand beyond that, so the decoded pixels in memory stay
    // under that many times kLoaderHeldBytes and the biggest images. Threads added here start
    // with the next request; fewer take effect once the loader has stopped (removeAllTextures).
    void setLoaderThreads(std::size_t count);
    std::size_t loaderThreads() const { return loaderThreads_; }
    // Runs once per frame on the main thread as the frame task "engine.textureCache".
    void processAsyncResults();
    // Decoded pixel bytes the loader may hold for delivery before it waits; each frame takes
    // what is held. At 2 MB the 2x sheets (58 MB decoded) arrived over some 27 frames (0.45 s in
    // the browser), at 8 MB in 0.27 s.
    static constexpr std::size_t kLoaderHeldBytes = 8 << 20;
    // With a band uploader (Texture2D::setBandUploader), a PNG that decodes to this much or more
    // and that PngRowReader takes is streamed in bands of about kBandBytes: it arrives over a few
    // frames, and the callback runs once its last band is in.
    static constexpr std::size_t kBandedImageBytes = 1 << 20;
    static constexpr std::size_t kBandBytes = 256 << 10;
    // Requests queued or decoded but not yet delivered.
    std::size_t pendingAsyncCount() const;
    // When set, each processAsyncResults first waits for every load already requested, so a
    // load always completes in the frame after its request, however busy the machine: recorded
    // and replayed plays see their textures arrive on the same frames.
    void setWaitForAsyncLoads(bool wait) { waitForLoads_ = wait; }

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Releases every texture and stops the loader thread; requests not yet delivered are
    // dropped (logged). The backend calls this before it tears down its renderer.
    void removeAllTextures();
    // Drops every async load not yet delivered (their callbacks never run); keeps the cache.
    void cancelAsyncLoads();
    std::size_t textureCount() const { return textures_.size(); }

    ~TextureCache();

private:
    struct Request {
        std::string path;
        ByteTransform transform;
        bool bands = false;     // a band uploader was set when it was asked for
        std::uint64_t job = 0;  // its place in request order
    };
    struct Result {
        std::string path;
        std::unique_ptr<Image> image;  // null for a band or when the load failed
        ByteTransform transform;
        std::size_t bytes = 0;  // of decoded pixels
        // A band of a streamed image: rows [y, y + rows) of a width x height image.
        std::vector<std::uint8_t> band;
        int width = 0, height = 0, y = 0, rows = 0;
        bool last = true;  // false: more bands of this image follow
    };
    struct Pending {
        std::string path;
        Callback callback;
    };
    // One request's results as its loader made them (a whole image, or bands then the last).
    struct Job {
        std::deque<Result> results;
    };

    TextureCache();
    void startWorker();
    void stopWorker();
    void workerLoop();
    // Decodes the file of a request into results: a whole image, or bands as the budget lets.
    void load(Request& request);
    // Streams the image in bands when the reader takes it; false leaves it to a whole decode.
    bool loadInBands(Request& request, const std::vector<std::uint8_t>& bytes);
    void pushResult(std::uint64_t job, Result result);
    // The next result due on the main thread, from the oldest undelivered request; false when it
    // is not made yet. Called with mutex_ held.
    bool takeDueResult(Result& result);
    // Makes the texture of one result and calls its request's callback; false while bands of
    // the image are still to come.
    bool deliver(Result& result);
    // Adds a band to the texture being filled, made with the first band.
    void addBand(Result& band);
    // Caches the image's pixels under key; the texture can decode them again from the file.
    Texture2D* insert(const std::string& key, Image& image, const ByteTransform& transform);
    // Caches the texture under key, able to decode its pixels again from the file.
    void keep(const std::string& key, Texture2D* texture, const ByteTransform& transform);

    std::unordered_map<std::string, Texture2D*> textures_;

    // Main thread only: callbacks in request order, matched one to one with results.
    std::deque<Pending> pending_;
    RefPtr<Texture2D> filling_;  // the streamed image whose bands are arriving
    bool waitForLoads_ = false;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable resultReady_;  // a loader pushed a result
    std::deque<Request> requests_;         // not started yet, in request order
    // Every request not yet delivered, in request order; the front one is job firstJob_.
    std::deque<Job> jobs_;
    std::uint64_t firstJob_ = 0;
    std::size_t heldBytes_ = 0;                  // decoded pixels in results not yet delivered
    std::size_t heldBudget_ = kLoaderHeldBytes;  // kLoaderHeldBytes for each running thread
    bool quit_ = false;
    std::size_t loaderThreads_ = 1;
    std::vector<std::thread> workers_;
};

// Loads and decodes one file: read, optional transform, decode. Logs and returns false on
// failure. Shared by the synchronous and the asynchronous path.
bool loadImageFile(const std::string& fullPath, const TextureCache::ByteTransform& transform,
                   Image& image);
// The first two steps: the file's bytes, transformed. Logs and returns false on failure.
bool readImageFile(const std::string& fullPath, const TextureCache::ByteTransform& transform,
                   std::vector<std::uint8_t>& bytes);

}  // namespace engine
