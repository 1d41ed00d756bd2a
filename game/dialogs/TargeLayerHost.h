// TargeLayerHost: what the target dialog calls on its parent when its show is over.
#pragma once

class TargeLayerHost {
public:
    // The targets were shown and the dialog is leaving: play may begin.
    virtual void onTargeLayerOver() = 0;

protected:
    ~TargeLayerHost() = default;
};
