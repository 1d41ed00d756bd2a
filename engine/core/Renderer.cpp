// Renderer helpers.
#include "engine/core/Renderer.h"

#include <vector>

namespace engine {

// Picks a blend mode from stored factors and expands quads into indexed triangles, so a backend
// that implements only drawTriangles can still take what goes through drawQuads.
BlendMode blendModeFromFactors(int /*source*/, int destination) {
    // 1 is GL_ONE: the destination is added to, whatever the source factor.
    return destination == 1 ? BlendMode::Additive : BlendMode::Alpha;
}

void Renderer::quadIndices(int* out, int quadCount, int firstVertex) {
    for (int q = 0; q < quadCount; ++q, out += 6) {
        // Quad q owns corners b to b + 3: with firstVertex 0 the second quad gets 4, 5, 6 and 4,
        // 6, 7.
        const int b = firstVertex + 4 * q;
        out[0] = b;
        out[1] = b + 1;
        out[2] = b + 2;
        out[3] = b;
        out[4] = b + 2;
        out[5] = b + 3;
    }
}

void Renderer::drawQuads(const Texture2D* texture, const Vertex* corners, int quadCount,
                         BlendMode blend) {
    if (quadCount <= 0) return;
    // A single quad uses this stack array and so needs no heap allocation.
    int one[6];
    std::vector<int> many(quadCount > 1 ? std::size_t(quadCount) * 6 : 0);
    int* indices = quadCount > 1 ? many.data() : one;
    quadIndices(indices, quadCount);
    drawTriangles(texture, corners, quadCount * 4, indices, quadCount * 6, blend);
}

}  // namespace engine
