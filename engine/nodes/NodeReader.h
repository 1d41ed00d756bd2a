// NodeReader: builds node trees and timelines from node files (*.csb, see docs/node-files.md).
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class ActionTimeline;
class Node;

// What a node file says about a node beyond the node's own fields. Every node the reader
// makes carries it.
class NodeFileData {
public:
    virtual ~NodeFileData() = default;
    int actionTag = 0;
    bool hasPercentPosition = false, hasPercentSize = false;
    Vec2 percentPosition, percentSize;
    // The holder of a nested node file: its subtree belongs to the other file.
    bool nestedFile = false;
};

class NodeReader {
public:
    // A fresh copy of the file's node tree (read once, see NodeBlueprint); null (logged) when
    // the file is missing, is not a node file of a known version, or holds an unknown node type.
    static Node* createNode(const std::string& file);
    // The file's timeline, to run on the node made from the same file. A file without one
    // gives an empty timeline; null (logged) when the file cannot be read.
    static ActionTimeline* createTimeline(const std::string& file);
    // Percent layout of the subtree below node, against each parent's current content size.
    static void doLayout(Node* node);

    // The node-file data of a node, null for a node not made by the reader.
    static const NodeFileData* getFileData(const Node* node);
    static int getActionTag(const Node* node);

    // Parsed files and the trees read from them are kept by full path; this forgets them.
    static void purgeCache();

    static constexpr std::size_t kMaxFileSize = 4u * 1024u * 1024u;
    static constexpr int kMaxDepth = 64;       // node nesting within one file
    static constexpr int kMaxNestedFiles = 8;  // File nodes inside File nodes
    static constexpr int kMaxNodes = 20000;    // per createNode
    static constexpr int kMaxFrame = 1000000;
};

}  // namespace engine
