/*
 * Holds category 10's words and target slots in level order; harmonica is drawn at size 36, and
 * tambourine is centred at 2 instead of the default 1.8.
 */
#include "content/level_table.h"

namespace content::table {

constinit const Category kMusic{
    10,
    "music",
    {{
        {"drums", " Batterie ", 2},
        {"flute", " Flûte ", 2},
        {"guitar", " Guitare ", 1},
        {"harmonica", " Harmonica ", 2, {.wordSize = 36}},
        {"harp", " Harpe ", 4},
        {"microphone", " Microphone ", 3},
        {"piano", " Piano ", 2},
        {"tambourine", " Tambourin ", 1, {.wordRow = 2}},
        {"trumpet", " Trompette ", 3},
        {"violin", " Violon ", 4},
    }},
};

} // namespace content::table
