/*
 * Holds category 9's words and target slots in level order; only working has an override, size 36,
 * while the other rows take the default 38.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kMovement{
    9,
    "movement",
    {{
        {"crawling", " Ramper ", 2},
        {"dancing", " Danser ", 1},
        {"driving", " Conduire ", 1},
        {"hitting", " Frapper ", 2},
        {"jumping", " Sauter ", 4},
        {"playing", " Jouer ", 3},
        {"running", " Courir ", 2},
        {"walking", " Marcher ", 1},
        {"washing", " Laver ", 3},
        {"working", " Travailler ", 3, {.wordSize = 36}},
    }},
};

} // namespace content::table
