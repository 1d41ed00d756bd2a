// ActionTimeline: plays a node file's keyframe tracks and frame events on the file's root node.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// The timeline part of a node file, as NodeReader reads it.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, Frame };
    struct Key {
        int frame = 0;
        float value[3] = {0, 0, 0};  // position/scale x y, rotation, opacity, colour r g b
        bool flag = false;           // visible
        std::string name;            // frame: the image name
    };
    struct Track {
        int actionTag = 0;
        Property property = Property::Position;
        std::vector<Key> keys;  // sorted by frame
    };
    struct FrameEvent {
        int frame = 0;
        int value = 0;
    };

    float fps = 60;
    int duration = 0;  // index of the last frame
    std::vector<Track> tracks;
    std::vector<FrameEvent> events;  // sorted by frame, ties in file order
};

// Frame f of a play started at frame s is reached (f - s) / fps seconds after the start, on the
// Director's clock. Each frame event fires once whenever playback reaches its frame; the
// last-frame callback fires whenever playback reaches the end frame. A looping play jumps from
// the end frame back to the start frame (they coincide in time, so one loop lasts
// (end - start) / fps seconds) and never finishes; a play that does not loop is done after its
// end frame; a loop over a single frame fires once and rests there. Nothing plays until
// gotoFrameAndPlay. Callbacks may remove the node, stop this timeline or restart it.
class ActionTimeline : public Action {
public:
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    void gotoFrameAndPlay(int startFrame, bool loop) {
        gotoFrameAndPlay(startFrame, getDuration(), loop);
    }
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() {
        if (!done_) playing_ = true;
    }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    void setFrameEventCallFunc(std::function<void(int)> callback) {
        onEvent_ = std::move(callback);
    }
    void clearFrameEventCallFunc() { onEvent_ = nullptr; }
    void setLastFrameCallFunc(std::function<void()> callback) {
        onLastFrame_ = std::move(callback);
    }
    void clearLastFrameCallFunc() { onLastFrame_ = nullptr; }

    int getDuration() const { return data_->duration; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getCurrentFrame() const;
    float getFps() const { return data_->fps; }
    const TimelineData& getData() const { return *data_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionTimeline* clone() const override;

protected:
    ActionTimeline() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);

private:
    struct Binding {
        const TimelineData::Track* track = nullptr;
        RefPtr<Node> node;
        int shownKey = -1;  // last key applied by a held (not interpolated) property
    };

    void bindTracks();
    void applyTracks(double frame);
    void applyTrack(Binding& binding, double frame);
    // Fires the events of frames (lastFired_, upTo]; false when a callback stopped or restarted
    // this play.
    bool fireFrames(int upTo);
    bool stillCurrent(unsigned generation) const { return target_ && generation == generation_; }

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;
    std::function<void(int)> onEvent_;
    std::function<void()> onLastFrame_;
    int start_ = 0, end_ = 0;
    double position_ = 0;  // in frames
    int lastFired_ = -1;
    bool loop_ = false, playing_ = false, done_ = false;
    unsigned generation_ = 0;
};

}  // namespace engine
