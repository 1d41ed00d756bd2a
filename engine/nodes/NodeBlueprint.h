// NodeBlueprint: a node file's tree as read once, from which every copy is made without reading
// the file's JSON again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/WidgetImage.h"

namespace engine {

class Node;
class ParticleTemplate;

// One node of the tree with every field the file gave it (defaults filled in); images are kept
// by name and looked up for each copy, so a sheet loaded later is seen as before.
struct NodeBlueprint {
    enum class Type { Node, Sprite, Button, TextAtlas, LoadingBar, Particle, File };
    Type type = Type::Node;

    std::string name;
    int tag = 0, actionTag = 0, z = 0;
    Vec2 defaultAnchor;
    bool hasAnchor = false, hasSize = false, hasPosition = false, hasScale = false;
    Vec2 anchor, size, position, scale;
    float rotation = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    bool hasColor = false;
    Color3B color;
    bool hasPercentPosition = false, hasPercentSize = false;
    Vec2 percentPosition, percentSize;

    // Sprite, Button, LoadingBar: image names (a Button's three; a Sprite's and a bar's first).
    std::string image, pressed, disabled;
    ImageSource source = ImageSource::Frame;
    bool pressedAction = false;  // Button
    float zoomScale = 0.1f;
    std::string text, charMap;  // TextAtlas
    int itemWidth = 1, itemHeight = 1;
    unsigned char startChar = '0';
    float percent = 100;  // LoadingBar
    bool fillsFromRight = false;
    std::string particleFile;  // Particle: the description, null when it could not be read
    std::shared_ptr<const ParticleTemplate> particle;
    std::shared_ptr<const NodeBlueprint> nested;  // File: the other file's root, null on failure

    std::vector<NodeBlueprint> children;
};

// A fresh tree of nodes as the blueprint describes it, every node carrying its NodeFileData.
Node* makeNodes(const NodeBlueprint& blueprint);

}  // namespace engine
