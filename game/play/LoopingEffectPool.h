// LoopingEffectPool: looping node-file effects (chain segments, hit hints) kept for reuse, so a
// preview drawn again takes its nodes back instead of building them from their files.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

class LoopingEffectPool {
public:
    // A node of `file` added to parent at position, z-order and rotation, its timeline looping
    // from frame 0: a spare of that file when there is one, else built from the file. Null when
    // the file cannot be built.
    engine::Node* take(engine::Node* parent, const std::string& file, engine::Vec2 position,
                       int zOrder, float rotation);
    // Takes a node that came from take off the board and keeps it for the next take of its file.
    void give(engine::Node* node);
    std::size_t spareCount() const;

private:
    struct Live {
        const std::string* file;  // a key of spares_
        engine::RefPtr<engine::Node> node;
    };
    // Forgets nodes others took off the board: whoever removed them meant them to go.
    void dropLost();

    std::unordered_map<std::string, std::vector<engine::RefPtr<engine::Node>>> spares_;
    std::vector<Live> live_;  // handed out and not given back
};
