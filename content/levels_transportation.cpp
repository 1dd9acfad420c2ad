#include "content/level_table.h"

namespace content::table {

// Every level waits 500 ms before speaking, not only level 1.
constinit const Category kTransportation{
    6,
    "transportation",
    {{
        {"airplane", " Avion ", 3},
        {"boat", " Bateau ", 2},
        {"bus", " Bus ", 1},
        {"car", " Voiture ", 2},
        {"crane", " Grue ", 4},
        {"helicopter", " Hélicoptère ", 3, {.wordSize = 33}},
        {"rocket", " Fusée ", 2},
        {"tractor", " Tracteur ", 1},
        {"train", " Train ", 3},
        {"truck", " Camion ", 3},
    }},
    {.firstPlayDelay = 500},
};

} // namespace content::table
