// NodeReader: JSON node files into nodes of each widget type, their timelines, percent layout.
#include "engine/nodes/NodeReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/actions/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LoadingBar.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Loads JSON node documents, checks and caches them by full path, and builds a fresh tree from the
// cached JSON on each request. createNode goes through buildFile and loadDocument to buildTree,
// which recurses over children and comes back to buildFile for nodes of type "File"; one
// BuildContext travels along to limit size and nesting. createTimeline takes its data from the
// same cached documents. Badly typed fields fall back to defaults, while an unknown type or a
// broken child fails the file it stands in. doLayout is a separate pass over a finished tree;
// nothing here calls it, so the caller must.
constexpr const char* kFormat = "quenlar-node";
constexpr int kVersion = 1;

// A widget type that also carries the node-file data.
template <class Base>
class FileNode final : public Base, public NodeFileData {
public:
    FileNode() = default;
};

// Field access that never throws: a missing or wrong-typed field gives the fallback.
const Json* field(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer leads into the document itself, so it is valid only while that document is
    // alive.
    return it == object.end() ? nullptr : &*it;
}

double number(const Json& object, const char* key, double fallback) {
    const Json* v = field(object, key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    return std::isfinite(d) ? d : fallback;
}

// Rounds to the nearest integer, halves away from zero, then clamps, and the fallback takes the
// same route. With lo = 1 and hi = 4096, 2.5 gives 3 and 0 gives 1. The default limits fit in an
// int, which keeps the final conversion defined.
int integer(const Json& object, const char* key, int fallback, int lo = -1000000000,
            int hi = 1000000000) {
    const double d = number(object, key, fallback);
    return int(std::clamp(std::round(d), double(lo), double(hi)));
}

// Accepts true and false only; a number such as 1 counts as wrong-typed and gives the fallback.
bool flag(const Json& object, const char* key, bool fallback) {
    const Json* v = field(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback = "") {
    const Json* v = field(object, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// An array of `count` finite numbers.
bool numbers(const Json* v, int count, float* out) {
    // The length must match exactly. On failure, out may already hold the leading elements, so
    // callers must not use it unless the result is true.
    if (!v || !v->is_array() || int(v->size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        const Json& e = (*v)[std::size_t(i)];
        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
        out[i] = float(e.get<double>());
    }
    return true;
}

// Reads into a local array first, so out keeps its old value when the field is missing or
// malformed.
bool pair(const Json& object, const char* key, Vec2& out) {
    float v[2];
    if (!numbers(field(object, key), 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

// Rounds before clamping: 127.5 becomes 128, 300 becomes 255 and -4 becomes 0.
std::uint8_t byte(float v) {
    return std::uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

ImageSource imageSource(const Json& object) {
    // Any value other than "file", a misspelt one included, means a sprite frame.
    return text(object, "imageType", "frame") == "file" ? ImageSource::File : ImageSource::Frame;
}

// A parsed file, kept by full path.
struct Document {
    Json json;
    // Parsed once with the document and shared as const, so handing it out again costs no parsing.
    std::shared_ptr<const TimelineData> timeline;
};

// The map is a function-local static, so it is constructed on first use. Entries are shared
// pointers: a caller that still holds a document keeps it alive after the cache is purged.
std::unordered_map<std::string, std::shared_ptr<const Document>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Document>> documents;
    return documents;
}

std::shared_ptr<const TimelineData> readTimeline(const Json& json, const std::string& file);

// Returns the checked document, or null after logging the reason. fullPath is also a result:
// buildFile needs it to detect cycles. Failures are not cached, so a later call tries the file
// again.
std::shared_ptr<const Document> loadDocument(const std::string& file, std::string& fullPath) {
    fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("NodeReader: no node file \"%s\"", file.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so two spellings that resolve to the same file share one entry.
    auto cached = cache().find(fullPath);
    if (cached != cache().end()) return cached->second;

    const std::string bytes = FileUtils::getInstance()->getStringFromFile(fullPath);
    if (bytes.empty() || bytes.size() > NodeReader::kMaxFileSize) {
        log("NodeReader: \"%s\" is empty, unreadable or larger than %zu bytes", file.c_str(),
            NodeReader::kMaxFileSize);
        return nullptr;
    }
    auto doc = std::make_shared<Document>();
    // With exceptions off, a syntax error yields a discarded value, which the next test catches.
    doc->json = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (doc->json.is_discarded() || !doc->json.is_object()) {
        log("NodeReader: \"%s\" is not a JSON object", file.c_str());
        return nullptr;
    }
    if (text(doc->json, "format") != kFormat) {
        log("NodeReader: \"%s\" is not a node file (format \"%s\")", file.c_str(),
            text(doc->json, "format").c_str());
        return nullptr;
    }
    // Compared as a double, so 1 and 1.0 pass while 1.5 is refused instead of being rounded to 1.
    // A missing or non-numeric version becomes -1 and fails too.
    const double version = number(doc->json, "version", -1);
    if (version != kVersion) {
        log("NodeReader: \"%s\" has unsupported version %g", file.c_str(), version);
        return nullptr;
    }
    const Json* root = field(doc->json, "root");
    // buildFile dereferences the root field without a test and relies on this check.
    if (!root || !root->is_object()) {
        log("NodeReader: \"%s\" has no root node", file.c_str());
        return nullptr;
    }
    // Done before the document enters the cache, so cached entries have a non-null timeline, and
    // warnings about a bad one are logged at load and not on each use.
    doc->timeline = readTimeline(doc->json, file);
    cache()[fullPath] = doc;
    return doc;
}

// State for one createNode call, shared by the outer file and the files nested in it. The node
// count is never reset between files, so kMaxNodes limits the whole tree and not each file.
struct BuildContext {
    std::string file;
    std::vector<std::string> openFiles;  // full paths of the files being built, outermost first
    int nodes = 0;
};

// Hands back an autoreleased node that init has not run on; widget makers must initialise it
// themselves. Plain nodes skip that, as Node::init does nothing but return true.
template <class T>
FileNode<T>* makeNode() {
    auto* node = new FileNode<T>();
    node->autorelease();
    return node;
}

Node* buildTree(const Json& json, BuildContext& ctx, int depth);
Node* buildFile(const std::string& file, BuildContext& ctx);

Node* makeSprite(const Json& json) {
    auto* sprite = makeNode<Sprite>();
    SpriteFrame* frame = findWidgetImage(text(json, "image"), imageSource(json));
    // A missing image still gives an initialised sprite, so the node keeps its place, its fields
    // and its children.
    if (frame)
        sprite->initWithSpriteFrame(frame);
    else
        sprite->init();
    return sprite;
}

Node* makeButton(const Json& json) {
    auto* button = makeNode<Button>();
    button->init();
    button->loadTextures(text(json, "normal"), text(json, "pressed"), text(json, "disabled"),
                         imageSource(json));
    button->setPressedActionEnabled(flag(json, "pressedAction", false));
    button->setZoomScale(float(number(json, "zoomScale", 0.1)));
    return button;
}

Node* makeTextAtlas(const Json& json) {
    auto* label = makeNode<LabelAtlas>();
    const std::string charMap = text(json, "charMap");
    Texture2D* texture = nullptr;
    if (!charMap.empty()) texture = TextureCache::getInstance()->addImage(charMap);
    // A missing texture is logged but not fatal: the label is still initialised, with a null
    // texture.
    if (!texture) log("NodeReader: TextAtlas char map \"%s\" not found", charMap.c_str());
    const std::string start = text(json, "startChar", "0");
    // Only the first byte of startChar counts, so "AB" gives 65. The cast to unsigned char keeps
    // bytes above 127 from turning negative. An empty string falls back to '0', as a missing field
    // does.
    label->initWithTexture(text(json, "text"), texture, integer(json, "itemWidth", 1, 1, 4096),
                           integer(json, "itemHeight", 1, 1, 4096),
                           start.empty() ? '0' : static_cast<unsigned char>(start[0]));
    return label;
}

Node* makeLoadingBar(const Json& json) {
    auto* bar = makeNode<LoadingBar>();
    bar->init();
    bar->loadTexture(text(json, "image"), imageSource(json));
    // A bar without a percent field starts full.
    bar->setPercent(float(number(json, "percent", 100)));
    bar->setDirection(text(json, "direction", "left") == "right" ? LoadingBar::Direction::Right
                                                                 : LoadingBar::Direction::Left);
    return bar;
}

Node* makeParticle(const Json& json) {
    const std::string file = text(json, "file");
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    const ValueMap map = path.empty() ? ValueMap{} : PlistReader::readMapFile(path);
    // Created without makeNode because init may fail: the particle joins the autorelease pool only
    // on success, so the failure path can delete it directly.
    auto* particle = new FileNode<ParticleSystem>();
    if (!map.empty() && particle->init(ParticleTemplate(map, FileUtils::directoryOf(path), file))) {
        particle->autorelease();
        return particle;
    }
    delete particle;
    log("NodeReader: particle description \"%s\" not loaded", file.c_str());
    // A plain node stands in for the particle system, so one bad description does not fail the
    // whole tree.
    return makeNode<Node>();
}

// Puts the other file's root under a holder node, so the fields in this file apply to the holder
// and those of the nested root stay as they are. If the nested file fails, the holder is still
// returned, empty, and the outer build goes on.
Node* makeNested(const Json& json, BuildContext& ctx) {
    auto* holder = makeNode<Node>();
    holder->nestedFile = true;
    if (Node* inner = buildFile(text(json, "file"), ctx)) holder->addChild(inner);
    return holder;
}

// The node of the object's type, before its common fields; null for an unknown type.
Node* makeTyped(const Json& json, const std::string& type, BuildContext& ctx) {
    if (type == "Node") return makeNode<Node>();
    if (type == "Sprite") return makeSprite(json);
    if (type == "Button") return makeButton(json);
    if (type == "TextAtlas") return makeTextAtlas(json);
    if (type == "LoadingBar") return makeLoadingBar(json);
    if (type == "Particle") return makeParticle(json);
    if (type == "File") return makeNested(json, ctx);
    return nullptr;
}

// Runs after the widget's own setup, so values from the file are applied last. The node must be a
// FileNode, as those from makeTyped are; with any other node the cast gives null and the actionTag
// write below would dereference it.
void applyCommon(const Json& json, const std::string& type, Node* node) {
    auto* data = dynamic_cast<NodeFileData*>(node);
    node->setName(text(json, "name"));
    node->setTag(integer(json, "tag", Node::kInvalidTag));
    data->actionTag = integer(json, "actionTag", 0);
    Vec2 v;
    // Plain nodes anchor at the bottom-left corner, every other type at its centre, including the
    // holder of a nested file. An explicit anchor then replaces this.
    node->setAnchorPoint(type == "Node" ? Vec2(0, 0) : Vec2(0.5f, 0.5f));
    if (pair(json, "anchor", v)) node->setAnchorPoint(v);
    // A char-map label's size follows its text.
    if (pair(json, "size", v) && type != "TextAtlas") node->setContentSize(Size(v.x, v.y));
    if (pair(json, "position", v)) node->setPosition(v);
    if (pair(json, "scale", v)) node->setScale(v.x, v.y);
    node->setRotation(float(number(json, "rotation", 0)));
    node->setVisible(flag(json, "visible", true));
    node->setOpacity(byte(float(number(json, "opacity", 255))));
    float rgb[3];
    // Needs exactly three numbers; otherwise the node keeps the colour it has.
    if (numbers(field(json, "color"), 3, rgb))
        node->setColor({byte(rgb[0]), byte(rgb[1]), byte(rgb[2])});
    if (const Json* layout = field(json, "layout")) {
        // The has flags record whether a valid pair was read, which lets doLayout tell an absent
        // field from a real 0, 0. Nothing is positioned here, because the parent is not yet
        // attached.
        data->hasPercentPosition = pair(*layout, "percentPosition", data->percentPosition);
        data->hasPercentSize = pair(*layout, "percentSize", data->percentSize);
    }
}

// Builds one node and its subtree depth-first, or returns null. Nodes made before a failure need
// no explicit release, since they are autoreleased and children are retained only by their parent.
Node* buildTree(const Json& json, BuildContext& ctx, int depth) {
    if (!json.is_object()) {
        log("NodeReader: \"%s\": a node is not an object", ctx.file.c_str());
        return nullptr;
    }
    // Depth starts again at 0 in each nested file, while the node count carries on.
    if (depth > NodeReader::kMaxDepth || ++ctx.nodes > NodeReader::kMaxNodes) {
        log("NodeReader: \"%s\": more than %d levels or %d nodes", ctx.file.c_str(),
            NodeReader::kMaxDepth, NodeReader::kMaxNodes);
        return nullptr;
    }
    const std::string type = text(json, "type", "Node");
    Node* node = makeTyped(json, type, ctx);
    if (!node) {
        log("NodeReader: \"%s\": unknown node type \"%s\"", ctx.file.c_str(), type.c_str());
        return nullptr;
    }
    applyCommon(json, type, node);
    if (const Json* children = field(json, "children"); children && children->is_array()) {
        for (const Json& c : *children) {
            Node* child = buildTree(c, ctx, depth + 1);
            // One broken child discards the whole tree of this file, unlike a failed nested file,
            // which leaves an empty holder.
            if (!child) return nullptr;
            // The parent reads z from the child's object because addChild needs it; a z on a
            // file's root has no effect.
            node->addChild(child, integer(c, "z", 0));
        }
    }
    return node;
}

// Builds a file's root with ctx switched to that file, then restores ctx for the outer one. The
// local doc pointer keeps the JSON alive while buildTree walks references into it.
Node* buildFile(const std::string& file, BuildContext& ctx) {
    std::string fullPath;
    std::shared_ptr<const Document> doc = loadDocument(file, fullPath);
    if (!doc) return nullptr;
    // Only files still being built are compared, so using the same file twice side by side is
    // fine. If A nests B and B nests A, the inner A is refused, and B gets an empty holder in its
    // place. The outermost file counts in openFiles too.
    if (std::find(ctx.openFiles.begin(), ctx.openFiles.end(), fullPath) != ctx.openFiles.end() ||
        int(ctx.openFiles.size()) > NodeReader::kMaxNestedFiles) {
        log("NodeReader: \"%s\" nests node files in a cycle or too deep", file.c_str());
        return nullptr;
    }
    const std::string outer = ctx.file;
    ctx.file = file;
    ctx.openFiles.push_back(fullPath);
    Node* root = buildTree(*field(doc->json, "root"), ctx, 0);
    ctx.openFiles.pop_back();
    ctx.file = outer;
    return root;
}

// Timeline.

bool readKey(const Json& json, TimelineData::Property property, TimelineData::Key& key) {
    using P = TimelineData::Property;
    // A missing frame number becomes 0 and the key is kept; only a bad value rejects a key. This
    // is the key's time, not to be confused with the Frame property, whose value is a string.
    key.frame = integer(json, "frame", 0, 0, NodeReader::kMaxFrame);
    const Json* v = field(json, "value");
    switch (property) {
        case P::Position:
        case P::Scale:
            // May leave key.value partly written on failure, which is harmless because
            // readTimeline drops the key.
            return numbers(v, 2, key.value);
        case P::Color:
            return numbers(v, 3, key.value);
        case P::Rotation:
        case P::Opacity:
            if (!v || !v->is_number() || !std::isfinite(v->get<double>())) return false;
            key.value[0] = float(v->get<double>());
            return true;
        case P::Visible:
            if (!v || !v->is_boolean()) return false;
            key.flag = v->get<bool>();
            return true;
        case P::Frame:
            if (!v || !v->is_string()) return false;
            key.name = v->get<std::string>();
            return true;
    }
    return false;
}

// The match is exact and case-sensitive; out is untouched when the name is unknown.
bool propertyNamed(const std::string& name, TimelineData::Property& out) {
    using P = TimelineData::Property;
    static const std::pair<const char*, P> kNames[] = {
        {"position", P::Position}, {"scale", P::Scale}, {"rotation", P::Rotation},
        {"opacity", P::Opacity},   {"color", P::Color}, {"visible", P::Visible},
        {"frame", P::Frame}};
    for (const auto& [n, p] : kNames)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

// Does not return null: without a timeline object the result is a TimelineData with no tracks or
// events. Bad tracks and keys are logged and skipped one by one, so the rest stays usable.
std::shared_ptr<const TimelineData> readTimeline(const Json& doc, const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    const Json* json = field(doc, "timeline");
    if (!json || !json->is_object()) return data;
    data->fps = float(number(*json, "fps", 60));
    // Accepts rates above 0 up to and including 1000; 0 or 1200 becomes 60 rather than the nearest
    // limit.
    if (!(data->fps > 0 && data->fps <= 1000)) {
        log("NodeReader: \"%s\": timeline fps %g out of range, using 60", file.c_str(), data->fps);
        data->fps = 60;
    }
    data->duration = integer(*json, "duration", 0, 0, NodeReader::kMaxFrame);
    if (const Json* tracks = field(*json, "tracks"); tracks && tracks->is_array()) {
        for (const Json& t : *tracks) {
            TimelineData::Track track;
            track.actionTag = integer(t, "actionTag", 0);
            const std::string property = text(t, "property");
            if (!propertyNamed(property, track.property)) {
                log("NodeReader: \"%s\": unknown track property \"%s\"", file.c_str(),
                    property.c_str());
                continue;
            }
            if (const Json* keys = field(t, "keys"); keys && keys->is_array())
                for (const Json& k : *keys) {
                    TimelineData::Key key;
                    if (readKey(k, track.property, key))
                        track.keys.push_back(std::move(key));
                    else
                        log("NodeReader: \"%s\": bad %s key skipped", file.c_str(),
                            property.c_str());
                }
            // Files may list keys in any order. A stable sort keeps keys on the same frame in file
            // order: frames 10, 0, 10 become 0, 10, 10 with the two tens unswapped.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const auto& a, const auto& b) { return a.frame < b.frame; });
            // Tracks left without a valid key are dropped, so every stored track has at least one.
            if (!track.keys.empty()) data->tracks.push_back(std::move(track));
        }
    }
    if (const Json* events = field(*json, "events"); events && events->is_array()) {
        for (const Json& e : *events)
            data->events.push_back(
                {integer(e, "frame", 0, 0, NodeReader::kMaxFrame), integer(e, "value", 0)});
        std::stable_sort(data->events.begin(), data->events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    return data;
}

}  // namespace

// The result is autoreleased, so the caller must retain it or add it to a parent to keep it. Null
// means that the outer file itself failed.
Node* NodeReader::createNode(const std::string& file) {
    BuildContext ctx;
    ctx.file = file;
    Node* root = buildFile(file, ctx);
    if (!root) log("NodeReader: cannot create a node from \"%s\"", file.c_str());
    return root;
}

// Timelines made from the same cached document share one const TimelineData.
ActionTimeline* NodeReader::createTimeline(const std::string& file) {
    std::string fullPath;
    std::shared_ptr<const Document> doc = loadDocument(file, fullPath);
    if (!doc) return nullptr;
    return ActionTimeline::create(doc->timeline);
}

// Percent values are fractions of the parent's size: in an 800 by 600 parent, 0.5, 0.25 gives
// position 400, 150. The given node is only a reference and is not itself moved or resized.
// Results come from the stored fractions, not from the current values, so it can be run again
// after a size change.
void NodeReader::doLayout(Node* node) {
    if (!node) return;
    // Parents before children, so sizes cascade; a stack rather than recursion.
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* parent = stack.back();
        stack.pop_back();
        const Size size = parent->getContentSize();
        for (Node* child : parent->getChildren()) {
            if (const NodeFileData* data = getFileData(child)) {
                if (data->hasPercentPosition)
                    child->setPosition(data->percentPosition.x * size.width,
                                       data->percentPosition.y * size.height);
                if (data->hasPercentSize)
                    child->setContentSize(
                        Size(data->percentSize.x * size.width, data->percentSize.y * size.height));
            }
            // Pushed after its size is set, so the child's own children are measured against the
            // new size.
            stack.push_back(child);
        }
    }
}

// Gives null for nodes not built from a node file, and for a null node, since dynamic_cast passes
// null through.
const NodeFileData* NodeReader::getFileData(const Node* node) {
    return dynamic_cast<const NodeFileData*>(node);
}

int NodeReader::getActionTag(const Node* node) {
    const NodeFileData* data = getFileData(node);
    return data ? data->actionTag : 0;
}

// Trees already built are unaffected, as they hold no pointers into the JSON. The next load of
// each file reads it from disk again.
void NodeReader::purgeCache() {
    cache().clear();
}

}  // namespace engine
