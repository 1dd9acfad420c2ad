/*
 * Pins down which changes to a tree of display objects must alter its stage signature and which
 * must not. A small stage is hashed, changed and hashed again, and the two numbers are compared;
 * no particular value is expected. Changes that show must give a new number, while names, touch
 * handlers and whatever happens inside an unseen layer must not.
 */
#include "engine/stage_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The view holds layer and box, and layer holds picture and then label. This nesting lets a test
// change a parent, a child, or the order among siblings.
struct Stage {
  Obj view = newGroup();
  Obj layer = newGroup();
  Obj picture = newImage("images/cat.png", 186, 114);
  Obj label = newText({.text = "chat", .font = "SusaBold", .fontSize = 38});
  Obj box = newRoundedRect(10, 10, 50, 20, 4);
  Stage() {
    view->insert(layer);
    layer->insert(picture);
    layer->insert(label);
    view->insert(box);
  }
  uint64_t signature() const { return stageSignature({view}); }
};

} // namespace

TEST(StageSignature, EveryChangeToWhatIsDrawnChangesIt) {
  // Each entry makes one visible change. Inserting an object that already has a parent moves it:
  // "reordered" puts picture after label in the same layer, and "moved between layers" takes label
  // out of layer and puts it after box.
  const std::vector<std::pair<std::string, std::function<void(Stage&)>>> changes = {
      {"moved", [](Stage& s) { s.picture->x += 1; }},
      {"layer moved", [](Stage& s) { s.layer->y += 0.5; }},
      {"scaled", [](Stage& s) { s.picture->xScale = -1; }},
      {"faded", [](Stage& s) { s.label->alpha = 0.5; }},
      {"hidden", [](Stage& s) { s.box->visible = false; }},
      {"resized", [](Stage& s) { s.box->width = 51; }},
      {"anchored", [](Stage& s) { s.picture->anchorY = 1; }},
      {"re-textured", [](Stage& s) { s.picture->src = "images/dog.png"; }},
      {"re-texted", [](Stage& s) { s.label->text = "chien"; }},
      {"font size", [](Stage& s) { s.label->fontSize = 36; }},
      {"text colour",
       [](Stage& s) {
         s.label->fill = Color{1, 0, 0, 1};
       }},
      {"fill",
       [](Stage& s) {
         s.box->fill = Color{0, 0, 0, 1};
       }},
      {"corner", [](Stage& s) { s.box->cornerRadius = 6; }},
      {"added", [](Stage& s) { s.layer->insert(newRect(0, 0, 1, 1)); }},
      {"removed", [](Stage& s) { s.label->removeSelf(); }},
      {"reordered", [](Stage& s) { s.layer->insert(s.picture); }},
      {"moved between layers", [](Stage& s) { s.view->insert(s.label); }},
  };
  for (auto& [what, change] : changes) {
    // A fresh stage for each change keeps an earlier one from hiding or causing a difference.
    Stage s;
    uint64_t before = s.signature();
    // Two calls on an untouched stage must agree, or the difference found below would prove
    // nothing.
    EXPECT_EQ(before, s.signature());
    change(s);
    EXPECT_NE(before, s.signature()) << what;
  }
}

TEST(StageSignature, WhatIsNotDrawnLeavesItAlone) {
  Stage s;
  uint64_t before = s.signature();
  s.picture->name = "object_1";
  s.picture->touch = [](const TouchEvent&) { return true; };
  s.label->alpha = 1; // written again with the value it had
  EXPECT_EQ(before, s.signature());

  // Inside a hidden or fully transparent layer nothing shows, whatever it does.
  s.layer->visible = false;
  // Taken after hiding, because hiding the layer is itself a visible change; only what follows
  // must leave the number alone.
  uint64_t hidden = s.signature();
  s.picture->x += 40;
  s.label->text = "chien";
  EXPECT_EQ(hidden, s.signature());
  s.layer->visible = true;
  // The layer is made visible again first, so that alpha 0 alone has to keep the picture's move
  // out of the signature.
  s.layer->alpha = 0;
  uint64_t clear = s.signature();
  s.picture->x += 40;
  EXPECT_EQ(clear, s.signature());
}

TEST(StageSignature, AnOverlayOnTheStageCounts) {
  Stage s;
  // The group is empty, so the number must depend on the list of roots as well as on what they
  // draw.
  Obj overlay = newGroup();
  EXPECT_NE(stageSignature({s.view}), stageSignature({s.view, overlay}));
}
