#include "content/level_table.h"

namespace content::table {

// " Tomates  " ends in two blanks and is drawn with both.
constinit const Category kVegetables{
    7,
    "vegetables",
    {{
        {"broccoli", " Brocoli ", 1},
        {"carrots", " Carottes ", 2},
        {"cauliflower", " Chou-fleur ", 1, {.wordSize = 36}},
        {"corn", " Maïs ", 2},
        {"lettuce", " Laitue ", 4},
        {"mushroom", " Champignon ", 3, {.wordSize = 33}},
        {"peas", " Pois ", 2},
        {"potatoes", " Patates ", 1},
        {"squash", " Courge ", 3},
        {"tomatoes", " Tomates  ", 2},
    }},
};

} // namespace content::table
