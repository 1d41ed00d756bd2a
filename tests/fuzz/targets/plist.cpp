// Fuzz target: property lists, read as values and as frame lists over a 64x64 sheet.
#include "FuzzTarget.h"
#include "engine/base/Ref.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/Texture2D.h"

namespace {

// Every conversion of every value, as lenient readers ask for them.
void touchAll(const engine::Value& v, int depth = 0) {
    v.asBool();
    v.asInt();
    v.asFloat();
    v.asString();
    if (depth > 70) return;
    for (const engine::Value& item : v.asValueVector()) touchAll(item, depth + 1);
    for (const auto& [key, item] : v.asValueMap()) touchAll(item, depth + 1);
}

}  // namespace

QUENLAR_FUZZ_TARGET(plist) {
    static engine::Texture2D* sheet = [] {
        engine::Texture2D* t = engine::Texture2D::create(64, 64);
        t->retain();
        return t;
    }();
    engine::Value value = engine::PlistReader::parse(data, size);
    touchAll(value);
    if (value.getType() == engine::Value::Type::Map) {
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithDictionary(value.asValueMap(), sheet, "fuzz.plist");
        frames->removeSpriteFrames();
    }
    engine::AutoreleasePool::instance().drain();
}
