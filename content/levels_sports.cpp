#include "content/level_table.h"

namespace content::table {

// The key football is American football; " Ballon de football " is soccerball.
constinit const Category kSports{
    12,
    "sports",
    {{
        {"baseball", " Balle de baseball ", 4, {.wordSize = 23, .layerFadeIn = 200}},
        {"basketball", " Ballon de basket ", 1, {.wordSize = 23}},
        {"bike", " Vélo ", 1},
        {"football", " Football Américain ", 2, {.wordSize = 23}},
        {"hockeystick", " Crosse de hockey ", 4, {.wordSize = 22}},
        {"iceskate", " Patin à glace ", 3, {.wordSize = 30}},
        {"skateboard", " Skateboard ", 2},
        {"skis", " Skis ", 1},
        {"snowboard", " Snowboard ", 3},
        {"soccerball", " Ballon de football ", 4, {.wordSize = 23}},
    }},
    {.wordRow = 2},
};

} // namespace content::table
