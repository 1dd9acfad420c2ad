/*
 * Holds category 8's words and target slots, and for five levels a candidate list that replaces
 * the default of the other nine keys. The rows keep only spans, so the arrays they view need
 * static storage, which namespace scope gives them.
 */
#include "content/level_table.h"

namespace content::table {
namespace {

// Five levels draw their wrong pictures from shorter lists of their own.
constexpr std::string_view kInCandidates[] = {"out",   "on",  "off",   "left",
                                              "right", "top", "under", "over"};
// Leaves out on, under and over. The level's own key must stay out too, since expand copies the
// list unfiltered.
constexpr std::string_view kTopCandidates[] = {"in", "out", "off", "left", "right", "bottom"};
constexpr std::string_view kBottomCandidates[] = {"in", "out", "on", "left", "right", "top"};
constexpr std::string_view kUnderCandidates[] = {"in", "out", "on", "left", "right", "top"};
constexpr std::string_view kOverCandidates[] = {"in",    "out",    "off",  "left",
                                                "right", "bottom", "under"};

} // namespace

constinit const Category kPositions{
    8,
    "positions",
    {{
        {"in", " Dans ", 3, {.candidates = kInCandidates}},
        {"out", " Dehors ", 2},
        {"on", " Sur ", 1},
        {"off", " Hors ", 2},
        {"left", " Gauche ", 4},
        {"right", " Droite ", 3},
        {"top", " Dessus ", 2, {.candidates = kTopCandidates}},
        {"bottom", " En bas ", 1, {.candidates = kBottomCandidates}},
        {"under", " Dessous ", 3, {.candidates = kUnderCandidates}},
        {"over", " Par-dessus ", 4, {.wordSize = 36, .candidates = kOverCandidates}},
    }},
};

} // namespace content::table
