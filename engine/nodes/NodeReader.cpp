// NodeReader: JSON node files read into node trees (made into nodes by NodeBlueprint) and
// timelines, and percent layout.
#include "engine/nodes/NodeReader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/actions/ActionTimeline.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeBlueprint.h"
#include "engine/nodes/ParticleTemplate.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PlistReader.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// loadDocument compares the "format" and "version" fields with these two values and refuses a file
// that differs in either.
constexpr const char* kFormat = "quenlar-node";
constexpr int kVersion = 1;

// Field access that never throws: a missing or wrong-typed field gives the fallback.
const Json* field(const Json& object, const char* key) {
    // find is called only on objects, so an array element or nested value of the wrong kind reads
    // as a missing field rather than an error.
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer refers into the parsed JSON and is good only while that JSON lives.
    return it == object.end() ? nullptr : &*it;
}

// Strings and booleans are not converted: a "5" in quotes gives the fallback. So does a number
// that is not finite, which keeps infinity and NaN out of the blueprint arithmetic.
double number(const Json& object, const char* key, double fallback) {
    const Json* v = field(object, key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    return std::isfinite(d) ? d : fallback;
}

// Reads through number, then rounds to nearest and clamps while still a double, because casting an
// out-of-range double to int is undefined. With limits 1 and 4096, 2.5 gives 3, 0 gives 1 and 5000
// gives 4096. The fallback goes through the same rounding and limits.
int integer(const Json& object, const char* key, int fallback, int lo = -1000000000,
            int hi = 1000000000) {
    const double d = number(object, key, fallback);
    return int(std::clamp(std::round(d), double(lo), double(hi)));
}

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
    // The length must match exactly; a longer array is refused too, not cut short. On failure out
    // may already hold the elements before the bad one, so callers must use it only when the
    // result is true.
    if (!v || !v->is_array() || int(v->size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        const Json& e = (*v)[std::size_t(i)];
        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
        out[i] = float(e.get<double>());
    }
    return true;
}

// Reads into a local array first, so a bad or missing field leaves out at its earlier value. The
// result doubles as the "has" flag of the blueprint field.
bool pair(const Json& object, const char* key, Vec2& out) {
    float v[2];
    if (!numbers(field(object, key), 2, v)) return false;
    out = {v[0], v[1]};
    return true;
}

// Rounds before clamping: 127.5 gives 128, -3 gives 0 and 300 gives 255. Without the clamp the
// narrowing cast would wrap.
std::uint8_t byte(float v) {
    return std::uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

// Anything but the exact word "file", a missing field included, means a sprite frame.
ImageSource imageSource(const Json& object) {
    return text(object, "imageType", "frame") == "file" ? ImageSource::File : ImageSource::Frame;
}

// A parsed file, kept by full path.
struct Document {
    Json json;
    std::shared_ptr<const TimelineData> timeline;
};

// The map is a function-local static, built on first use, so it does not depend on the order in
// which other files' statics are set up.
std::unordered_map<std::string, std::shared_ptr<const Document>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Document>> documents;
    return documents;
}

std::shared_ptr<const TimelineData> readTimeline(const Json& json, const std::string& file);

// Resolves the name, then returns the cached document or parses and checks the file. fullPath is
// set even on a cache hit, since readFile needs it to detect cycles. Only a document that passed
// every check is cached; after a failure the next call reads the file again.
std::shared_ptr<const Document> loadDocument(const std::string& file, std::string& fullPath) {
    fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("NodeReader: no node file \"%s\"", file.c_str());
        return nullptr;
    }
    auto cached = cache().find(fullPath);
    if (cached != cache().end()) return cached->second;

    const std::string bytes = FileUtils::getInstance()->getStringFromFile(fullPath);
    if (bytes.empty() || bytes.size() > NodeReader::kMaxFileSize) {
        log("NodeReader: \"%s\" is empty, unreadable or larger than %zu bytes", file.c_str(),
            NodeReader::kMaxFileSize);
        return nullptr;
    }
    auto doc = std::make_shared<Document>();
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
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
    // A missing or non-numeric version becomes -1 and is refused. The comparison is made in
    // doubles, so 1.0 is accepted while 1.5 is not truncated to 1.
    const double version = number(doc->json, "version", -1);
    if (version != kVersion) {
        log("NodeReader: \"%s\" has unsupported version %g", file.c_str(), version);
        return nullptr;
    }
    // Checked here so that readFile can dereference the root of a loaded document without testing
    // it again.
    const Json* root = field(doc->json, "root");
    if (!root || !root->is_object()) {
        log("NodeReader: \"%s\" has no root node", file.c_str());
        return nullptr;
    }
    // Must come before the document is put in the cache: createTimeline hands out this pointer
    // without checking it. readTimeline returns an empty timeline rather than null when the file
    // has none.
    doc->timeline = readTimeline(doc->json, file);
    cache()[fullPath] = doc;
    return doc;
}

// State shared by one whole read, nested files included. The node count runs on across files, so
// many small nested files together are held to the same kMaxNodes limit as one large file.
struct BuildContext {
    std::string file;
    std::vector<std::string> openFiles;  // full paths of the files being read, outermost first
    // Goes up for every node read and is not lowered when a file or branch is finished.
    int nodes = 0;
};

using Type = NodeBlueprint::Type;

// Declared ahead because the reading is mutually recursive: readTree calls readTypeFields, which
// calls readFile for a File node, which calls readTree on the other file's root.
bool readTree(const Json& json, BuildContext& ctx, int depth, NodeBlueprint& out);
std::shared_ptr<const NodeBlueprint> readFile(const std::string& file, BuildContext& ctx);

// Matching is exact and case-sensitive. out is left alone when the name is unknown, and readTree
// then fails the whole file.
bool typeNamed(const std::string& name, Type& out) {
    static const std::pair<const char*, Type> kTypes[] = {{"Node", Type::Node},
                                                          {"Sprite", Type::Sprite},
                                                          {"Button", Type::Button},
                                                          {"TextAtlas", Type::TextAtlas},
                                                          {"LoadingBar", Type::LoadingBar},
                                                          {"Particle", Type::Particle},
                                                          {"File", Type::File}};
    for (const auto& [n, t] : kTypes)
        if (name == n) {
            out = t;
            return true;
        }
    return false;
}

// A particle description is read (and its texture loaded) once for every copy of the tree.
std::shared_ptr<const ParticleTemplate> readParticle(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    // An unresolved path is turned into an empty map, so a missing file and an empty description
    // both end in the null below.
    const ValueMap map = path.empty() ? ValueMap{} : PlistReader::readMapFile(path);
    if (map.empty()) return nullptr;
    return std::make_shared<const ParticleTemplate>(map, FileUtils::directoryOf(path), file);
}

// Fills the fields that depend on b.type, which readTree must have set beforehand. Absent fields
// get defaults and do not fail the node.
void readTypeFields(const Json& json, BuildContext& ctx, NodeBlueprint& b) {
    switch (b.type) {
        case Type::Node:
            break;
        case Type::Sprite:
            b.image = text(json, "image");
            b.source = imageSource(json);
            break;
        case Type::Button:
            b.image = text(json, "normal");
            b.pressed = text(json, "pressed");
            b.disabled = text(json, "disabled");
            b.source = imageSource(json);
            b.pressedAction = flag(json, "pressedAction", false);
            b.zoomScale = float(number(json, "zoomScale", 0.1));
            break;
        case Type::TextAtlas: {
            b.charMap = text(json, "charMap");
            b.text = text(json, "text");
            // The lower limit of 1 keeps a zero or negative cell size out of the blueprint.
            b.itemWidth = integer(json, "itemWidth", 1, 1, 4096);
            b.itemHeight = integer(json, "itemHeight", 1, 1, 4096);
            const std::string start = text(json, "startChar", "0");
            // A present but empty string gets past the text fallback, hence the second default.
            // The unsigned cast keeps bytes above 127 from turning negative where char is signed.
            b.startChar = start.empty() ? '0' : static_cast<unsigned char>(start[0]);
            break;
        }
        case Type::LoadingBar:
            b.image = text(json, "image");
            b.source = imageSource(json);
            b.percent = float(number(json, "percent", 100));
            b.fillsFromRight = text(json, "direction", "left") == "right";
            break;
        case Type::Particle:
            b.particleFile = text(json, "file");
            // Null when the description could not be read; the node itself is still kept in the
            // tree.
            b.particle = readParticle(b.particleFile);
            break;
        case Type::File:
            // A nested file that fails leaves this null and does not fail the outer tree, unlike a
            // bad child in the same file.
            b.nested = readFile(text(json, "file"), ctx);
            break;
    }
}

void readCommon(const Json& json, NodeBlueprint& b) {
    b.name = text(json, "name");
    b.tag = integer(json, "tag", Node::kInvalidTag);
    b.actionTag = integer(json, "actionTag", 0);
    // Plain nodes anchor at their bottom-left corner, all other types at their centre.
    b.defaultAnchor = b.type == Type::Node ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
    b.hasAnchor = pair(json, "anchor", b.anchor);
    // A char-map label's size follows its text.
    b.hasSize = pair(json, "size", b.size) && b.type != Type::TextAtlas;
    b.hasPosition = pair(json, "position", b.position);
    b.hasScale = pair(json, "scale", b.scale);
    b.rotation = float(number(json, "rotation", 0));
    b.visible = flag(json, "visible", true);
    b.opacity = byte(float(number(json, "opacity", 255)));
    // Left unset when numbers fails, so it is read only under hasColor.
    float rgb[3];
    b.hasColor = numbers(field(json, "color"), 3, rgb);
    if (b.hasColor) b.color = {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
    if (const Json* layout = field(json, "layout")) {
        b.hasPercentPosition = pair(*layout, "percentPosition", b.percentPosition);
        b.hasPercentSize = pair(*layout, "percentSize", b.percentSize);
    }
}

// Reads one node and then its children depth first. A false result travels straight up through
// every caller in the same file, so one bad child discards that file's tree instead of leaving a
// partial one.
bool readTree(const Json& json, BuildContext& ctx, int depth, NodeBlueprint& b) {
    if (!json.is_object()) {
        log("NodeReader: \"%s\": a node is not an object", ctx.file.c_str());
        return false;
    }
    // Depth is tested first, and the node is counted only when the depth is allowed. Depth starts
    // again at 0 in each nested file, while the node count does not.
    if (depth > NodeReader::kMaxDepth || ++ctx.nodes > NodeReader::kMaxNodes) {
        log("NodeReader: \"%s\": more than %d levels or %d nodes", ctx.file.c_str(),
            NodeReader::kMaxDepth, NodeReader::kMaxNodes);
        return false;
    }
    const std::string type = text(json, "type", "Node");
    if (!typeNamed(type, b.type)) {
        log("NodeReader: \"%s\": unknown node type \"%s\"", ctx.file.c_str(), type.c_str());
        return false;
    }
    // The type fields come after typeNamed, since both readers look at b.type.
    readTypeFields(json, ctx, b);
    readCommon(json, b);
    if (const Json* children = field(json, "children"); children && children->is_array()) {
        b.children.reserve(children->size());
        for (const Json& c : *children) {
            // The reference stays good during the recursion because the recursive call appends to
            // the child's own list, not to this one.
            NodeBlueprint& child = b.children.emplace_back();
            if (!readTree(c, ctx, depth + 1, child)) return false;
            // z is read here, from the child's JSON, so a root node's "z" field is ignored.
            child.z = integer(c, "z", 0);
        }
    }
    return true;
}

// Reads the root of one file as a blueprint. ctx.file and ctx.openFiles describe the file now
// being read and are put back before returning, on failure as well, so that the outer file goes on
// with its own name in its messages.
std::shared_ptr<const NodeBlueprint> readFile(const std::string& file, BuildContext& ctx) {
    std::string fullPath;
    std::shared_ptr<const Document> doc = loadDocument(file, fullPath);
    if (!doc) return nullptr;
    // openFiles holds only the files on the current path, not all those read so far. A file may
    // therefore appear twice side by side, while A inside B inside A is refused. The outermost
    // file sees a size of 0, so eight levels of File nodes below it are allowed and the ninth is
    // refused.
    if (std::find(ctx.openFiles.begin(), ctx.openFiles.end(), fullPath) != ctx.openFiles.end() ||
        int(ctx.openFiles.size()) > NodeReader::kMaxNestedFiles) {
        log("NodeReader: \"%s\" nests node files in a cycle or too deep", file.c_str());
        return nullptr;
    }
    const std::string outer = ctx.file;
    ctx.file = file;
    ctx.openFiles.push_back(fullPath);
    auto root = std::make_shared<NodeBlueprint>();
    // doc is held by a shared pointer for the whole call, so the JSON stays alive even while
    // nested files are added to the cache.
    const bool read = readTree(*field(doc->json, "root"), ctx, 0, *root);
    ctx.openFiles.pop_back();
    ctx.file = outer;
    return read ? root : nullptr;
}

// Trees read whole (nested files included), kept by the full path of their outermost file.
std::unordered_map<std::string, std::shared_ptr<const NodeBlueprint>>& trees() {
    static std::unordered_map<std::string, std::shared_ptr<const NodeBlueprint>> read;
    return read;
}

// Gives the shared, read-only blueprint for a file, reading it on the first request. createNode
// makes fresh nodes from it each time, so the nodes themselves are not shared.
std::shared_ptr<const NodeBlueprint> treeOf(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    // An unresolved name has an empty path and skips the cached trees; readFile then logs it and
    // returns null.
    if (auto it = trees().find(fullPath); !fullPath.empty() && it != trees().end())
        return it->second;
    BuildContext ctx;
    ctx.file = file;
    std::shared_ptr<const NodeBlueprint> tree = readFile(file, ctx);
    // A file that failed is read again next time (and says why again).
    if (tree) trees()[fullPath] = tree;
    return tree;
}

// Timeline.

bool readKey(const Json& json, TimelineData::Property property, TimelineData::Key& key) {
    using P = TimelineData::Property;
    // Clamped rather than refused: frame -5 becomes 0.
    key.frame = integer(json, "frame", 0, 0, NodeReader::kMaxFrame);
    const Json* v = field(json, "value");
    switch (property) {
        case P::Position:
        case P::Scale:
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

// An unknown name costs only its own track, whereas an unknown node type fails its file.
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

// Lenient throughout: unknown tracks and bad keys are logged and skipped, and the rest is kept.
// The result is never null.
std::shared_ptr<const TimelineData> readTimeline(const Json& doc, const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    const Json* json = field(doc, "timeline");
    if (!json || !json->is_object()) return data;
    data->fps = float(number(*json, "fps", 60));
    // Written as a negated range test so that zero, negative and NaN rates all fail it. A rate of
    // 1000 is still accepted.
    if (!(data->fps > 0 && data->fps <= 1000)) {
        log("NodeReader: \"%s\": timeline fps %g out of range, using 60", file.c_str(), data->fps);
        data->fps = 60;
    }
    // Taken from the file as it stands, not worked out from the last key.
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
            // Keys may stand in any order in the file. The stable sort puts them in frame order
            // and leaves keys on the same frame in file order.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const auto& a, const auto& b) { return a.frame < b.frame; });
            // A track left without usable keys is dropped, so every stored track has at least one.
            if (!track.keys.empty()) data->tracks.push_back(std::move(track));
        }
    }
    if (const Json* events = field(*json, "events"); events && events->is_array()) {
        for (const Json& e : *events)
            data->events.push_back(
                {integer(e, "frame", 0, 0, NodeReader::kMaxFrame), integer(e, "value", 0)});
        // Events on the same frame keep their file order.
        std::stable_sort(data->events.begin(), data->events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    return data;
}

}  // namespace

// The tree is cached but makeNodes runs on every call, so each caller gets its own nodes.
Node* NodeReader::createNode(const std::string& file) {
    std::shared_ptr<const NodeBlueprint> tree = treeOf(file);
    if (!tree) {
        log("NodeReader: cannot create a node from \"%s\"", file.c_str());
        return nullptr;
    }
    return makeNodes(*tree);
}

// Uses the parsed document only, so it works without the node tree having been built, and any
// number of calls share one TimelineData.
ActionTimeline* NodeReader::createTimeline(const std::string& file) {
    std::string fullPath;
    std::shared_ptr<const Document> doc = loadDocument(file, fullPath);
    if (!doc) return nullptr;
    return ActionTimeline::create(doc->timeline);
}

void NodeReader::doLayout(Node* node) {
    if (!node) return;
    // Parents before children, so sizes cascade; a stack rather than recursion.
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* parent = stack.back();
        stack.pop_back();
        // The parent's size is final here: it was set, if at all, before the parent was pushed.
        // The size of the node passed in is not changed.
        const Size size = parent->getContentSize();
        for (Node* child : parent->getChildren()) {
            if (const NodeFileData* data = getFileData(child)) {
                // Percent values are fractions: 0.5 of a parent 640 wide gives 320.
                if (data->hasPercentPosition)
                    child->setPosition(data->percentPosition.x * size.width,
                                       data->percentPosition.y * size.height);
                if (data->hasPercentSize)
                    child->setContentSize(
                        Size(data->percentSize.x * size.width, data->percentSize.y * size.height));
            }
            // Pushed whether or not it carries file data, so nodes added by hand are walked
            // through to reach those below them.
            stack.push_back(child);
        }
    }
}

const NodeFileData* NodeReader::getFileData(const Node* node) {
    // A cross-cast: NodeFileData does not derive from Node, so this finds it only on objects that
    // inherit both. A null node gives null.
    return dynamic_cast<const NodeFileData*>(node);
}

// 0 stands both for a node without file data and for one whose file gave no action tag.
int NodeReader::getActionTag(const Node* node) {
    const NodeFileData* data = getFileData(node);
    return data ? data->actionTag : 0;
}

// Both maps go together, because trees are built from documents; clearing only the documents would
// leave old trees being served.
void NodeReader::purgeCache() {
    cache().clear();
    trees().clear();
}

}  // namespace engine
