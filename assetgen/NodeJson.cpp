// Node file builders.
#include "assetgen/NodeJson.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Rounded to 1/1000 point so the files stay short and stable.
static Json num(double v) {
    // For example 1.23456 becomes 1234.56, rounds to 1235 and is stored as 1.235.
    double r = std::round(v * 1000) / 1000;
    // Whole results are stored as integers, so 60.0 is written as 60 and not 60.0. A tiny negative
    // such as -0.0004 rounds to minus zero and comes out as plain 0. The 1e9 bound keeps the cast
    // well inside the range of long long.
    if (r == std::floor(r) && std::fabs(r) < 1e9) return Json(static_cast<long long>(r));
    return Json(r);
}

static Json pair(double a, double b) {
    return Json::array({num(a), num(b)});
}

// The JSON type keeps insertion order, so type and name come first and the other keys follow in
// the order the setters are called. An empty name is written too.
NodeJ::NodeJ(const std::string& type, const std::string& name) {
    j_["type"] = type;
    j_["name"] = name;
}

NodeJ NodeJ::sprite(const std::string& name, const std::string& image, bool file) {
    NodeJ n("Sprite", name);
    n.j_["image"] = image;
    n.j_["imageType"] = file ? "file" : "frame";
    return n;
}

// The image is always marked as a sheet frame; there is no plain-file choice as there is for a
// sprite.
NodeJ NodeJ::button(const std::string& name, const std::string& normal) {
    NodeJ n("Button", name);
    n.j_["normal"] = normal;
    n.j_["imageType"] = "frame";
    n.j_["pressedAction"] = true;
    n.j_["zoomScale"] = num(-0.1);
    return n;
}

NodeJ NodeJ::textAtlas(const std::string& name, const std::string& text, const std::string& charMap,
                       int itemWidth, int itemHeight, const std::string& startChar) {
    NodeJ n("TextAtlas", name);
    n.j_["text"] = text;
    n.j_["charMap"] = charMap;
    n.j_["itemWidth"] = itemWidth;
    n.j_["itemHeight"] = itemHeight;
    n.j_["startChar"] = startChar;
    return n;
}

NodeJ NodeJ::loadingBar(const std::string& name, const std::string& image, double percent) {
    NodeJ n("LoadingBar", name);
    n.j_["image"] = image;
    n.j_["imageType"] = "frame";
    n.j_["percent"] = num(percent);
    n.j_["direction"] = "left";
    return n;
}

NodeJ NodeJ::particle(const std::string& name, const std::string& file) {
    NodeJ n("Particle", name);
    n.j_["file"] = file;
    return n;
}

// Like the other plain setters this goes through set(), so a second call replaces the first value
// instead of adding to it.
NodeJ& NodeJ::pos(double x, double y) {
    return set("position", pair(x, y));
}
NodeJ& NodeJ::anchor(double ax, double ay) {
    return set("anchor", pair(ax, ay));
}
NodeJ& NodeJ::size(double w, double h) {
    return set("size", pair(w, h));
}
NodeJ& NodeJ::scale(double sx, double sy) {
    return set("scale", pair(sx, sy));
}
NodeJ& NodeJ::rotation(double d) {
    return set("rotation", num(d));
}
NodeJ& NodeJ::visible(bool v) {
    return set("visible", v);
}
NodeJ& NodeJ::opacity(int o) {
    return set("opacity", o);
}
// The key is spelled "color" in the file, unlike the method name.
NodeJ& NodeJ::colour(int r, int g, int b) {
    return set("color", Json::array({r, g, b}));
}
NodeJ& NodeJ::z(int z) {
    return set("z", z);
}
NodeJ& NodeJ::tag(int t) {
    return set("tag", t);
}
NodeJ& NodeJ::actionTag(int t) {
    return set("actionTag", t);
}

// Indexing creates the "layout" object on first use, so this and percentSize() fill the same
// object in either order.
NodeJ& NodeJ::percentPos(double px, double py) {
    j_["layout"]["percentPosition"] = pair(px, py);
    return *this;
}

NodeJ& NodeJ::percentSize(double pw, double ph) {
    j_["layout"]["percentSize"] = pair(pw, ph);
    return *this;
}

// Stores the value as given: a double passed in directly is not rounded, unlike those from pos()
// or scale(). Replacing an existing key keeps its place in the output.
NodeJ& NodeJ::set(const std::string& key, Json value) {
    j_[key] = std::move(value);
    return *this;
}

// The child is taken by value, so changes made later to the caller's node do not reach the tree.
// The first push turns the absent "children" entry into an array, and call order is the order in
// the file.
NodeJ& NodeJ::child(NodeJ c) {
    j_["children"].push_back(std::move(c.j_));
    return *this;
}

TimelineJ::TimelineJ(int duration, int fps) : duration_(duration), fps_(fps) {}

// Keys with the same action tag and property share one track, found by a linear search; tracks
// keep the order in which they were first used. Doubles are rounded when the value is a number or
// a flat array, but not inside deeper nesting.
TimelineJ& TimelineJ::key(int actionTag, const std::string& property, int frame, Json value) {
    if (value.is_number_float()) value = num(value.get<double>());
    if (value.is_array())
        for (auto& v : value)
            if (v.is_number_float()) v = num(v.get<double>());
    auto id = std::make_pair(actionTag, property);
    for (auto& t : tracks_)
        if (t.first == id) {
            t.second.push_back(Json{{"frame", frame}, {"value", value}});
            return *this;
        }
    tracks_.push_back({id, {Json{{"frame", frame}, {"value", value}}}});
    return *this;
}

// Events are written in call order; json() sorts the keys of the tracks but not these.
TimelineJ& TimelineJ::event(int frame, int value) {
    events_.push_back(Json{{"frame", frame}, {"value", value}});
    return *this;
}

Json TimelineJ::json() const {
    Json t;
    t["fps"] = fps_;
    t["duration"] = duration_;
    // Set up front so that a timeline without keys still writes an empty list instead of leaving
    // the entry out.
    t["tracks"] = Json::array();
    for (const auto& [id, unsorted] : tracks_) {
        std::vector<Json> keys = unsorted;
        // Keys may be added in any frame order: 10, 0, 5 comes out as 0, 5, 10. The stable sort
        // leaves keys on the same frame in call order, so the output does not vary.
        std::stable_sort(keys.begin(), keys.end(), [](const Json& a, const Json& b) {
            return a["frame"].get<int>() < b["frame"].get<int>();
        });
        Json track;
        track["actionTag"] = id.first;
        track["property"] = id.second;
        track["keys"] = keys;
        t["tracks"].push_back(track);
    }
    t["events"] = events_;
    return t;
}

static Json header() {
    Json f;
    f["format"] = "quenlar-node";
    f["version"] = 1;
    return f;
}

// Without a timeline the "timeline" entry is absent altogether, not null. dump() adds no final
// newline, so one is appended.
std::string nodeFile(const NodeJ& root) {
    Json f = header();
    f["root"] = root.json();
    return f.dump(2) + "\n";
}

std::string nodeFile(const NodeJ& root, const TimelineJ& timeline) {
    Json f = header();
    f["root"] = root.json();
    f["timeline"] = timeline.json();
    return f.dump(2) + "\n";
}

}  // namespace assetgen
