// Builders for node files (our JSON node-tree format with timelines, see docs/node-files.md).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

using Json = nlohmann::ordered_json;

// One node object; every setter returns the node so a tree reads as one expression.
class NodeJ {
public:
    explicit NodeJ(const std::string& type, const std::string& name = "");
    static NodeJ sprite(const std::string& name, const std::string& image, bool file = false);
    static NodeJ button(const std::string& name, const std::string& normal);
    static NodeJ textAtlas(const std::string& name, const std::string& text,
                           const std::string& charMap, int itemWidth, int itemHeight,
                           const std::string& startChar = "0");
    static NodeJ loadingBar(const std::string& name, const std::string& image, double percent);
    static NodeJ particle(const std::string& name, const std::string& file);

    NodeJ& pos(double x, double y);
    NodeJ& anchor(double ax, double ay);
    NodeJ& size(double w, double h);
    NodeJ& scale(double sx, double sy);
    NodeJ& scale(double s) { return scale(s, s); }
    NodeJ& rotation(double degrees);
    NodeJ& visible(bool v);
    NodeJ& opacity(int o);
    NodeJ& colour(int r, int g, int b);
    NodeJ& z(int z);
    NodeJ& tag(int t);
    NodeJ& actionTag(int t);
    NodeJ& percentPos(double px, double py);
    NodeJ& percentSize(double pw, double ph);
    NodeJ& set(const std::string& key, Json value);
    NodeJ& child(NodeJ c);

    const Json& json() const { return j_; }

private:
    Json j_;
};

// A timeline: tracks of keys by action tag and property, and frame events.
class TimelineJ {
public:
    TimelineJ(int duration, int fps = 60);
    TimelineJ& key(int actionTag, const std::string& property, int frame, Json value);
    TimelineJ& event(int frame, int value);
    Json json() const;

private:
    int duration_, fps_;
    std::vector<std::pair<std::pair<int, std::string>, std::vector<Json>>> tracks_;
    Json events_ = Json::array();
};

// The whole file, serialised with two-space indentation.
std::string nodeFile(const NodeJ& root);
std::string nodeFile(const NodeJ& root, const TimelineJ& timeline);

}  // namespace assetgen
