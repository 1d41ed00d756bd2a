// Fuzz target: TMX maps, with their layers and objects read the way the game reads them.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/resources/TmxMap.h"
#include "game/board/BoardCell.h"

// Parses the input bytes as a TMX map and, if that works, walks its tile layers and then its
// object groups, passing whatever values the input holds to the lookups and the point conversion.
// Results are dropped and nothing is asserted, so a run only shows whether these calls get through
// the input.
QUENLAR_FUZZ_TARGET(tmx) {
    // External tilesets resolve beside the shipped maps.
    auto map = engine::TmxMap::parse(std::string(reinterpret_cast<const char*>(data), size),
                                     std::string(QUENLAR_RES_DIR) + "/level");
    if (!map) return;
    // Both loops start at -1 and include the size itself, so queries also fall one cell outside
    // every edge: a 2x2 layer is asked for 16 cells.
    for (const engine::TmxLayer& layer : map->layers)
        for (int t = -1; t <= layer.height; ++t)
            for (int x = -1; x <= layer.width; ++x) {
                map->tilesetForGid(layer.getTileGIDAt(x, t));
                layer.getTileFlagsAt(x, t);
            }
    for (const engine::TmxObjectGroup& group : map->objectGroups)
        for (const engine::Value& o : group.getObjects()) {
            const engine::ValueMap& object = o.asValueMap();
            const float ox = engine::valueAt(object, "x").asFloat();
            const float oy = engine::valueAt(object, "y").asFloat();
            for (const engine::Value& p :
                 engine::valueAt(object, "polylinePoints").asValueVector()) {
                const engine::ValueMap& point = p.asValueMap();
                cellOfMapPoint(ox, oy, engine::valueAt(point, "x").asFloat(),
                               engine::valueAt(point, "y").asFloat());
            }
            engine::valueAt(object, "name").asString();
        }
}
