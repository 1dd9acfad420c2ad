#include "content/level_table.h"

namespace content::table {

// Pool order is not alphabetical: snake comes before penguin.
constinit const Category kMoreAnimals{
    2,
    "moreAnimals",
    {{
        {"camel", " Chameau ", 4},
        {"deer", " Cerf ", 3},
        {"goat", " Chèvre ", 1},
        {"gorilla", " Gorille ", 2},
        {"otter", " Loutre ", 4},
        {"rooster", " Coq ", 3},
        {"seal", " Phoque ", 2},
        {"snake", " Serpent ", 1},
        {"penguin", " Manchot ", 3},
        {"tiger", " Tigre ", 2},
    }},
    {.markFadeDelay = 500, .markFadeTime = 500},
};

} // namespace content::table
