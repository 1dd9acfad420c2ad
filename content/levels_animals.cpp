#include "content/level_table.h"

namespace content::table {

// Seven words carry no trailing blank; they are drawn as they stand.
constinit const Category kAnimals{
    1,
    "animals",
    {{
        {"bat", " Chauve-souris ", 3, {.wordSize = 28, .layerFadeIn = 0}},
        {"crab", " Crabe ", 1},
        {"eagle", " Aigle", 1},
        {"iguana", " Iguane", 2},
        {"jaguar", " Jaguar", 4},
        {"lemur", " Lémurien", 3},
        {"rat", " Rat", 2},
        {"rhino", " Rhinocéros", 1},
        {"shark", " Requin", 3},
        {"squirrel", " Écureuil ", 4},
    }},
};

} // namespace content::table
