// The built-in map tables: headers, fixed events, persistent objects, random-floor
// templates and tile walkability. Maps authored in content/ fill them; a map nobody
// has authored is empty: no events, no encounters, no music.
#include <cstring>

#include "field/map_data.h"

namespace {

struct Tables {
    MapHeader headers[MAP_COUNT];
    EventRecord mapEvents[MAP_COUNT][FIXED_EVENTS];
    EventRecord persistentObjects[MAP_COUNT][PERSISTENT_OBJECTS];
    EventRecord floorTemplates[FLOOR_TEMPLATES];
    int32_t tileWalkable[TILE_COUNT];
};

void emptyHeader(MapHeader& h, int map) {
    std::memset(&h, 0, sizeof(h));
    h.f[HDR_MAP] = map;
    for (int i = 8; i < 20; ++i) h.f[i] = -1;
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 38; ++i) h.f[HDR_ENCOUNTERS + 40 * t + i] = -1;
}

Tables* build() {
    static Tables t;
    std::memset(&t, 0, sizeof(t));
    for (int m = 0; m < MAP_COUNT; ++m) emptyHeader(t.headers[m], m);
    for (int i = 0; i < TILE_COUNT; ++i) t.tileWalkable[i] = TILE_BLOCKED;
    return &t;
}

}  // namespace

const BuiltinMaps& builtinMaps() {
    static Tables* t = build();
    static BuiltinMaps b{t->headers, t->mapEvents, t->persistentObjects, t->floorTemplates,
                         t->tileWalkable};
    return b;
}
