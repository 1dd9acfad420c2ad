/*
 * Holds category 11's words and target slots in level order; the long parallelogram text is drawn
 * at size 22, the others at the default 38.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kShapes{
    11,
    "shapes",
    {{
        {"cube", " Cube ", 3},
        {"cylinder", " Cylindre ", 2},
        {"hexagon", " Hexagone ", 1},
        {"octagon", " Octogone ", 2},
        {"parallelogram", " Parallélogramme ", 4, {.wordSize = 22}},
        {"pentagon", " Pentagone ", 3},
        {"pyramid", " Pyramide ", 2},
        {"rhombus", " Losange ", 1},
        {"sphere", " Sphère ", 3},
        {"trapezoid", " Trapèze ", 2},
    }},
};

} // namespace content::table
