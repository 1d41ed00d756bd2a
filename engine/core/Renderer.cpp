// Renderer helpers.
#include "engine/core/Renderer.h"

namespace engine {

BlendMode blendModeFromFactors(int /*source*/, int destination) {
    // 1 is GL_ONE: the destination is added to, whatever the source factor.
    return destination == 1 ? BlendMode::Additive : BlendMode::Alpha;
}

void Renderer::drawQuad(const Texture2D* texture, const Vertex corners[4], BlendMode blend) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, corners, 4, kIndices, 6, blend);
}

}  // namespace engine
