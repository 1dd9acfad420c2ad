/*
 * Holds category 3's words and target slots in level order; the long lunchbox text is drawn at
 * size 22, the others at the default 38.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kSchool{
    3,
    "school",
    {{
        {"backpack", " Cartable ", 3},
        {"crayons", " Crayons ", 1},
        {"glue", " Colle ", 3},
        {"lunchbox", " Boîte À Déjeuner ", 2, {.wordSize = 22}},
        {"books", " Livres ", 4},
        {"playground", " Aire de jeu ", 3},
        {"scissors", " Ciseaux ", 2},
        {"pen", " Stylo ", 1},
        {"teacher", " Professeur ", 3},
        {"paper", " Papier ", 4},
    }},
};

} // namespace content::table
