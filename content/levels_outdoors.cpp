/*
 * Holds category 4's words and target slots without overrides, so each level gets the default
 * sizes and delays and the other nine keys as candidates.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kOutdoors{
    4,
    "outdoors",
    {{
        {"beach", " Plage ", 4},
        {"flowers", " Fleurs ", 1},
        {"forest", " Forêt ", 1},
        {"grass", " Herbe ", 2},
        {"leaves", " Feuilles ", 4},
        {"mountain", " Montagne ", 3},
        {"rocks", " Cailloux ", 2},
        {"stream", " Ruisseau ", 1},
        {"tree", " Arbre ", 3},
        {"waterfall", " Cascade ", 2},
    }},
};

} // namespace content::table
