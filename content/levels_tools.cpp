/*
 * Holds category 5's words and target slots in level order; only wrench has an override, size 28,
 * and the others take the default 38.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kTools{
    5,
    "tools",
    {{
        {"axe", " Hache ", 1},
        {"drill", " Perceuse ", 3},
        {"hammer", " Marteau ", 1},
        {"nails", " Clous ", 2},
        {"rake", " Râteau ", 4},
        {"saw", " Scie ", 3},
        {"screw", " Vis ", 2},
        {"screwdriver", " Tournevis ", 1},
        {"shovel", " Pelle ", 3},
        {"wrench", " Clé à mollette ", 3, {.wordSize = 28}},
    }},
};

} // namespace content::table
