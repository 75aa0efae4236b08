// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/techniques_traits.h"

const TechniqueRecord& technique(int t) {
    return techniqueTable[(t >= 0 && t < TECHNIQUE_COUNT) ? t : 0];
}

const TraitRecord& trait(int t) { return traitTable[(t >= 0 && t < TRAIT_COUNT) ? t : 0]; }

// The cost is costBase times (level − cap + 16). For example, costBase 3, level 7 and cap 5 give 3
// × 18 = 54.
int techniqueCost(int t, int level, int cap) { return technique(t).costBase * (level - cap + 16); }

bool hasTrait(const UnitRecord& r, int t) { return traitDigit(r, t) > 0; }

// An out-of-range number has no tree, rather than falling back to row 0 as trait() does.
bool traitHasTree(int t) {
    if (t < 0 || t >= TRAIT_COUNT) return false;
    return traitTable[t].treeX != -1;
}
