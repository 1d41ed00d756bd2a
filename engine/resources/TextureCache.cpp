// TextureCache: the cache map, the loader threads and the per-frame delivery of async loads.
#include "engine/resources/TextureCache.h"

#include <algorithm>

#include "engine/base/FrameTasks.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngRowReader.h"

namespace engine {

// Maps full paths to textures, decoding files either at once in addImage or on loader threads for
// addImageAsync. An async request gets an entry in pending_ and a numbered job; loaders fill jobs
// in whatever order they finish, and processAsyncResults takes results from the oldest job only,
// so callbacks keep request order. The request queue, jobs and byte counts are guarded by mutex_,
// while the texture map, pending_ and filling_ belong to the main thread. Loaders pause when
// undelivered pixels reach the budget, and stopWorker joins them before their state is reset.
bool readImageFile(const std::string& fullPath, const TextureCache::ByteTransform& transform,
                   std::vector<std::uint8_t>& bytes) {
    bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("TextureCache: cannot read %s", fullPath.c_str());
        return false;
    }
    if (transform && !transform(bytes)) {
        log("TextureCache: byte transform rejected %s", fullPath.c_str());
        return false;
    }
    return true;
}

bool loadImageFile(const std::string& fullPath, const TextureCache::ByteTransform& transform,
                   Image& image) {
    std::vector<std::uint8_t> bytes;
    if (!readImageFile(fullPath, transform, bytes)) return false;
    if (!image.initWithImageData(bytes.data(), bytes.size())) {
        log("TextureCache: cannot decode %s", fullPath.c_str());
        return false;
    }
    return true;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// FileUtils is touched first so that it outlives this cache at static destruction. Async
// results are delivered by a per-frame task, so the frame loop need not know this cache.
TextureCache::TextureCache() {
    FileUtils::getInstance();
    addFrameTask("engine.textureCache", [] { getInstance()->processAsyncResults(); });
}

// Joins the loader threads as well as releasing textures; destroying a std::thread that is still
// joinable would terminate the program.
TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::insert(const std::string& key, Image& image,
                                const ByteTransform& transform) {
    // The size is read before the call because C++ does not fix the order in which arguments are
    // evaluated, and takeRGBA is one of them.
    int w = image.width(), h = image.height();
    Texture2D* texture = Texture2D::create(w, h, image.takeRGBA());
    if (!texture) return nullptr;
    keep(key, texture, transform);
    return texture;
}

// Callers check that the key is absent first: the map holds raw pointers, and storing over an
// entry would not release the old texture. The retain here is the cache's own reference, given
// back by removeTexture or removeAllTextures.
void TextureCache::keep(const std::string& key, Texture2D* texture,
                        const ByteTransform& transform) {
    texture->setPath(key);
    // Set after the path because this call may run the early uploader at once, which then sees the
    // right path and content scale. The lambda copies key and transform since it can run long
    // after the load.
    texture->setPixelSource([key, transform](std::vector<std::uint8_t>& rgba) {
        Image again;
        if (!loadImageFile(key, transform, again)) return false;
        rgba = again.takeRGBA();
        return true;
    });
    texture->retain();
    textures_[key] = texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    return addImage(path, {});
}

Texture2D* TextureCache::addImage(const std::string& path, const ByteTransform& transform) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    // A hit ignores the transform: the first load of a path decides how its bytes were rewritten.
    if (Texture2D* cached = getTextureForKey(full)) return cached;
    Image image;
    if (!loadImageFile(full, transform, image)) return nullptr;
    return insert(full, image, transform);
}

// No pixel source is set here, as the key need not name a file, so uploaded() leaves this
// texture's pixels in memory.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (!image || image->empty()) {
        log("TextureCache: no image for key %s", key.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    texture->retain();
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

// Two requests for the same uncached file each get their own job and decode; the second delivery
// finds the first one's texture in the cache and hands that to its callback.
void TextureCache::addImageAsync(const std::string& path, Callback callback,
                                 ByteTransform transform) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: image not found: %s", path.c_str());
        if (callback) callback(nullptr);
        return;
    }
    if (Texture2D* cached = getTextureForKey(full)) {
        if (callback) callback(cached);
        return;
    }
    pending_.push_back({full, std::move(callback)});
    // Must come before the lock below, since startWorker takes the same non-recursive mutex.
    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The job number is worked out before the job is appended, so job minus firstJob_ is its
        // index in jobs_. With firstJob_ at 5 and two jobs open, the new one is job 7 at index 2.
        // The band uploader is checked here so that loader threads need not read that shared
        // setting.
        requests_.push_back(
            {full, std::move(transform), Texture2D::hasBandUploader(), firstJob_ + jobs_.size()});
        jobs_.emplace_back();
    }
    wake_.notify_one();
}

void TextureCache::setLoaderThreads(std::size_t count) {
    loaderThreads_ = std::max<std::size_t>(1, count);
}

void TextureCache::startWorker() {
    if (workers_.size() >= loaderThreads_) return;
    {
        // quit_ may still be set from an earlier stop, and new threads would exit at once if it
        // were not cleared first. With two threads the budget becomes 16 MB.
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = false;
        heldBudget_ = kLoaderHeldBytes * loaderThreads_;
    }
    while (workers_.size() < loaderThreads_) workers_.emplace_back([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Decoded images do not pile up: while those waiting for the main thread (and,
            // with an early uploader, for their upload) pass the budget, the next one waits.
            // With several threads each takes the oldest request not started.
            wake_.wait(
                lock, [this] { return quit_ || (!requests_.empty() && heldBytes_ < heldBudget_); });
            // Quitting wins over queued work; stopWorker clears the requests left behind.
            if (quit_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        load(request);
    }
}

// Whole images are pushed without waiting for room, so the held bytes can pass the budget by what
// is already being decoded. A failed load still pushes a result, with no image and zero bytes,
// because its job would otherwise block all later ones.
void TextureCache::load(Request& request) {
    std::vector<std::uint8_t> bytes;
    const bool read = readImageFile(request.path, request.transform, bytes);
    if (read && request.bands && loadInBands(request, bytes)) return;
    auto image = std::make_unique<Image>();
    if (!read || !image->initWithImageData(bytes.data(), bytes.size())) {
        if (read) log("TextureCache: cannot decode %s", request.path.c_str());
        image.reset();
    }
    std::vector<std::uint8_t>().swap(bytes);
    Result result;
    result.path = std::move(request.path);
    result.transform = std::move(request.transform);
    // Counted before the image is moved away on the next step.
    result.bytes = image ? image->rgba().size() : 0;
    result.image = std::move(image);
    pushResult(request.job, std::move(result));
}

// Returning true means the request is finished, including after a decode error or a stop; false is
// returned only before any band was pushed, so the whole decode can start afresh.
bool TextureCache::loadInBands(Request& request, const std::vector<std::uint8_t>& bytes) {
    PngRowReader reader;
    std::string why;
    if (!reader.open(bytes.data(), bytes.size(), why)) return false;
    const std::size_t stride = std::size_t(reader.width()) * 4;
    // Also rejects a zero stride before the division below. A 512x512 image is exactly 1 MB and is
    // streamed: its stride is 2048 bytes, giving 128 rows a band and four bands.
    if (stride * std::size_t(reader.height()) < kBandedImageBytes) return false;
    const int bandRows = int(std::max<std::size_t>(1, kBandBytes / stride));
    while (reader.rowsRead() < reader.height()) {
        {
            // The image due next goes on whatever later images hold: the main thread delivers
            // nothing else until it is in.
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this, &request] {
                return quit_ || heldBytes_ < heldBudget_ || request.job == firstJob_;
            });
            if (quit_) return true;
        }
        Result band;
        band.path = request.path;
        band.transform = request.transform;
        band.width = reader.width();
        band.height = reader.height();
        band.y = reader.rowsRead();
        band.rows = std::min(bandRows, reader.height() - band.y);
        band.band.resize(stride * std::size_t(band.rows));
        if (!reader.readRows(band.band.data(), band.rows, why)) {
            log("TextureCache: cannot decode %s (%s)", request.path.c_str(), why.c_str());
            // Has no rows and keeps last at true, so deliver ends the request with a null texture
            // and drops the partly filled one.
            Result failed;
            failed.path = std::move(request.path);
            pushResult(request.job, std::move(failed));
            return true;
        }
        band.bytes = band.band.size();
        band.last = band.y + band.rows == reader.height();
        pushResult(request.job, std::move(band));
    }
    return true;
}

// The job < firstJob_ test must come before the subtraction, which would wrap around on unsigned
// values. Results that arrive during a stop are dropped here.
void TextureCache::pushResult(std::uint64_t job, Result result) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (quit_ || job < firstJob_ || job - firstJob_ >= jobs_.size()) return;
    heldBytes_ += result.bytes;
    jobs_[job - firstJob_].results.push_back(std::move(result));
    resultReady_.notify_all();
}

// Looks at the front job only: if job 6 is ready while job 5 is not, nothing is due. Removing the
// job and raising firstJob_ go together, or later job numbers would point at the wrong entries.
bool TextureCache::takeDueResult(Result& result) {
    if (jobs_.empty() || jobs_.front().results.empty()) return false;
    result = std::move(jobs_.front().results.front());
    jobs_.front().results.pop_front();
    if (result.last) {
        jobs_.pop_front();
        ++firstJob_;
    }
    return true;
}

void TextureCache::processAsyncResults() {
    // Loads requested before this call only; a callback's own requests wait for the next frame.
    for (std::size_t due = pending_.size(); due > 0 && !pending_.empty();) {
        Result result;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (waitForLoads_ && !workers_.empty())
                resultReady_.wait(lock, [this] {
                    return quit_ || (!jobs_.empty() && !jobs_.front().results.empty());
                });
            if (!takeDueResult(result)) return;
        }
        // The next request's loader may go on (past the budget) now that it is due.
        wake_.notify_all();
        // Runs without the mutex, as a callback may request or cancel loads, which locks it. Bands
        // before the last return false and do not count, so due counts requests, not results.
        if (deliver(result)) --due;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A callback may have stopped the loader (and zeroed the count) meanwhile.
            heldBytes_ -= std::min(heldBytes_, result.bytes);
        }
        wake_.notify_all();
    }
}

// Results are taken request by request, so they arrive in the order of pending_.
bool TextureCache::deliver(Result& result) {
    if (pending_.empty()) return true;
    if (result.rows > 0) {
        addBand(result);
        if (!result.last) return false;
    }
    // Taken off the queue before the callback runs, because the callback may itself add to or
    // clear pending_.
    Pending done = std::move(pending_.front());
    pending_.pop_front();
    Texture2D* texture = getTextureForKey(result.path);
    if (!texture && result.image) texture = insert(result.path, *result.image, result.transform);
    // A streamed texture enters the cache only with its last band, so lookups by path never find
    // it half filled.
    if (!texture && filling_ && result.rows > 0) {
        texture = filling_.get();
        keep(result.path, texture, result.transform);
    }
    filling_ = nullptr;
    result.image.reset();
    if (!texture) log("TextureCache: async load of %s failed", result.path.c_str());
    if (done.callback) done.callback(texture);
    return true;
}

// If the texture cannot be created, filling_ stays null, the remaining bands are discarded and the
// request ends with null. The pixel memory is freed here, but band.bytes keeps the count to
// subtract from the held total.
void TextureCache::addBand(Result& band) {
    if (band.y == 0) {
        filling_ = Texture2D::create(band.width, band.height);
        if (filling_) filling_->beginRows();
    }
    if (filling_) filling_->addRows(band.y, band.rows, band.band.data());
    std::vector<std::uint8_t>().swap(band.band);
}

std::size_t TextureCache::pendingAsyncCount() const {
    return pending_.size();
}

// The mutex is let go before joining because workers need it to see quit_ and leave. A worker in
// the middle of a decode finishes it first, so this can block for that long.
void TextureCache::stopWorker() {
    if (workers_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    filling_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
    // Skips the numbers of the dropped jobs, so numbering goes on and none is reused.
    firstJob_ += jobs_.size();
    jobs_.clear();
    heldBytes_ = 0;
}

// The key is tried as given first, so images cached under a plain name are found without a file
// lookup.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    // Keys are full paths; a resource name resolves to one.
    if (!key.empty() && key[0] != '/') {
        std::string full = FileUtils::getInstance()->fullPathForFilename(key);
        if (!full.empty()) {
            it = textures_.find(full);
            if (it != textures_.end()) return it->second;
        }
    }
    return nullptr;
}

// Searches by pointer, in time proportional to the cache size. A texture the cache does not hold
// is left alone, as there is no cache reference to give back.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(getTextureForKey(key));
}

// The loader is stopped first, so no result can arrive for a request whose callback is gone. The
// next addImageAsync starts it again.
void TextureCache::cancelAsyncLoads() {
    stopWorker();
    if (!pending_.empty()) log("TextureCache: cancelling %zu async loads", pending_.size());
    pending_.clear();
}

void TextureCache::removeAllTextures() {
    stopWorker();
    if (!pending_.empty()) {
        log("TextureCache: dropping %zu undelivered async loads", pending_.size());
        pending_.clear();
    }
    // The map is emptied before any release, so code run by a texture's destruction finds no
    // entries for textures being freed. The clear is needed because a moved-from map has
    // unspecified contents.
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& [key, texture] : textures) texture->release();
}

}  // namespace engine
