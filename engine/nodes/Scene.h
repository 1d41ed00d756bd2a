// Scene, Layer and LayerColor: full-screen containers; LayerColor also fills itself.
#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what the Director shows; its size is the design (window) size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    LayerColor() = default;
    template <class T, class... A>
    friend T* createAndInit(A&&...);
};

}  // namespace engine
