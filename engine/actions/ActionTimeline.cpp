// ActionTimeline: frame stepping, event firing and keyframe interpolation.
#include "engine/actions/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/nodes/NodeReader.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/WidgetImage.h"

namespace engine {

namespace {

constexpr double kFrameEpsilon = 1e-6;
// A step long enough to run more loops than this skips the extra ones.
constexpr int kMaxLoopsPerStep = 64;

int floorFrame(double position) {
    return int(std::floor(position + kFrameEpsilon));
}

// Rounds first and then limits, so 254.6 gives 255 and -3 gives 0.
std::uint8_t toByte(float v) {
    return std::uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createAndInit<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    // Null data is replaced by an empty timeline, so the other methods can read data_ without a
    // check.
    data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    end_ = data_->duration;
    return true;
}

ActionTimeline* ActionTimeline::clone() const {
    // The copy shares the keyframe data but takes over neither the position, the play range nor
    // the callbacks.
    return create(data_);
}

int ActionTimeline::getCurrentFrame() const {
    // Inside a callback the position may already lie past the end: at 61.2 in a range ending at 60
    // this reports 60.
    return std::clamp(floorFrame(position_), start_, end_);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // The end is limited first because the start is then limited by it. On a 60-frame timeline a
    // request for 80 to 50 becomes the single frame 50.
    end_ = std::clamp(endFrame, 0, std::max(0, data_->duration));
    start_ = std::clamp(startFrame, 0, end_);
    position_ = start_;
    // One frame before the start, so an event on the start frame itself still fires.
    lastFired_ = start_ - 1;
    loop_ = loop;
    playing_ = true;
    done_ = false;
    // Lets a fireFrames further up the call stack notice that its callback began another play.
    ++generation_;
    for (Binding& b : bindings_) b.shownKey = -1;
    if (target_) applyTracks(position_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // Shows the frame through the normal path, then stops. As step returns at once when not
    // playing, no events fire.
    gotoFrameAndPlay(frame, false);
    playing_ = false;
}

void ActionTimeline::startWithTarget(Node* target) {
    // The base call only sets the target; the position stays, so a frame chosen before the action
    // was run is the one shown here.
    Action::startWithTarget(target);
    bindTracks();
    if (playing_) applyTracks(position_);
}

void ActionTimeline::stop() {
    // The bindings hold references to nodes, so they are dropped to keep a finished timeline from
    // prolonging those nodes' lives.
    bindings_.clear();
    playing_ = false;
    Action::stop();
}

void ActionTimeline::bindTracks() {
    bindings_.clear();
    if (!target_) return;
    // Nodes by action tag, not looking inside nested node files (their tags are their own).
    std::unordered_map<int, Node*> byTag;
    std::vector<Node*> stack{target_};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        const NodeFileData* info = NodeReader::getFileData(node);
        // For a repeated tag emplace keeps the node visited first. The stack takes the last child
        // first, so among siblings that is the later one.
        if (info && info->actionTag != 0) byTag.emplace(info->actionTag, node);
        // The root of a nested file is itself recorded above and can be animated; only its
        // children are passed over.
        if (info && info->nestedFile) continue;
        for (Node* child : node->getChildren()) stack.push_back(child);
    }
    for (const TimelineData::Track& track : data_->tracks) {
        auto it = byTag.find(track.actionTag);
        // Leaving out tracks without keys is what allows applyTrack to read keys.front().
        if (it == byTag.end() || track.keys.empty()) continue;
        bindings_.push_back({&track, RefPtr<Node>(it->second), -1});
    }
}

void ActionTimeline::applyTracks(double frame) {
    for (Binding& b : bindings_) applyTrack(b, frame);
}

void ActionTimeline::applyTrack(Binding& b, double frame) {
    using Property = TimelineData::Property;
    const auto& keys = b.track->keys;
    if (frame + kFrameEpsilon < keys.front().frame) return;  // the node keeps its own value
    // The last key at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame + kFrameEpsilon,
                                 [](double f, const TimelineData::Key& k) { return f < k.frame; });
    // The check above guarantees a key at or before the frame, so this can't go below zero. With
    // keys at 0, 30 and 60, frame 45 gives next at 60 and index 1.
    const std::size_t index = std::size_t(next - keys.begin()) - 1;
    const TimelineData::Key& k = keys[index];
    Node* node = b.node.get();

    if (b.track->property == Property::Visible || b.track->property == Property::Frame) {
        // Visibility and image change in jumps, so they are set only when another key is reached.
        // Resetting shownKey to -1 forces them to be set again.
        if (int(index) == b.shownKey) return;
        b.shownKey = int(index);
        if (b.track->property == Property::Visible) {
            node->setVisible(k.flag);
        } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            if (SpriteFrame* f = findWidgetImage(k.name, ImageSource::Frame))
                sprite->setSpriteFrame(f);
        }
        return;
    }
    float v[3] = {k.value[0], k.value[1], k.value[2]};
    // With values 0 at frame 0 and 100 at frame 60, frame 15 gives t = 0.25 and the value 25. Past
    // the last key its value is held.
    if (next != keys.end() && next->frame > k.frame) {
        const float t = float((frame - k.frame) / double(next->frame - k.frame));
        // The frame margin can pick a key slightly ahead of the frame, which makes t a little
        // negative, hence the clamp.
        for (int i = 0; i < 3; ++i)
            v[i] += (next->value[i] - k.value[i]) * std::clamp(t, 0.0f, 1.0f);
    }
    switch (b.track->property) {
        case Property::Position:
            node->setPosition(v[0], v[1]);
            break;
        case Property::Scale:
            node->setScale(v[0], v[1]);
            break;
        case Property::Rotation:
            node->setRotation(v[0]);
            break;
        case Property::Opacity:
            node->setOpacity(toByte(v[0]));
            break;
        case Property::Color:
            node->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
            break;
        case Property::Visible:
        case Property::Frame:
            break;
    }
}

// Fires the events after lastFired_ up to and including upTo, then the last-frame callback if the
// end is reached. With lastFired_ at 28 and upTo at 31, an event on frame 30 fires. Returns false
// once a callback has made this play obsolete.
bool ActionTimeline::fireFrames(int upTo) {
    const unsigned generation = generation_;
    const auto& events = data_->events;
    // Events are sorted by frame: start at the first one after lastFired_.
    auto it =
        std::upper_bound(events.begin(), events.end(), lastFired_,
                         [](int f, const TimelineData::FrameEvent& e) { return f < e.frame; });
    for (; it != events.end() && it->frame <= upTo; ++it) {
        // Recorded before the callback runs, so the event counts as fired whatever the callback
        // does.
        lastFired_ = it->frame;
        // A copy: the callback may replace itself.
        if (auto callback = onEvent_) {
            callback(it->value);
            if (!stillCurrent(generation)) return false;
        }
    }
    lastFired_ = std::max(lastFired_, upTo);
    if (upTo >= end_) {
        if (auto callback = onLastFrame_) {
            callback();
            if (!stillCurrent(generation)) return false;
        }
    }
    return true;
}

void ActionTimeline::step(float dt) {
    if (!playing_ || !target_) return;
    position_ += double(dt) * data_->fps;
    const int period = end_ - start_;
    for (int loops = 0;; ++loops) {
        // After 64 loops in one step the whole periods still left are dropped: in a range of 0 to
        // 60, position 200 becomes 20. A period of zero never gets here, as it returns in the
        // first pass.
        if (loops >= kMaxLoopsPerStep && position_ + kFrameEpsilon >= end_) {
            position_ = start_ + std::fmod(position_ - start_, double(period));
            if (position_ + kFrameEpsilon >= end_) position_ = start_;
        }
        applyTracks(std::min(position_, double(end_)));
        // A callback may have started another play or ended this one, so nothing may be changed
        // after a false result.
        if (!fireFrames(std::min(floorFrame(position_), end_))) return;
        if (position_ + kFrameEpsilon < end_) return;
        if (!loop_ || period == 0) {
            // A one-frame loop has nothing to repeat: it rests on its frame.
            position_ = end_;
            playing_ = false;
            // A looping timeline that rests on its single frame isn't marked as done.
            done_ = !loop_;
            return;
        }
        // The end frame and the start frame of the next loop are the same moment.
        position_ -= period;
        // Events on the start frame belong to the new loop too. At position 63 in a range of 0 to
        // 60, the first pass shows frame 60 and the second shows frame 3 after firing events from
        // 0 to 3.
        lastFired_ = start_ - 1;
        for (Binding& b : bindings_) b.shownKey = -1;
    }
}

}  // namespace engine
