/*
 * Draws what the four settings panes have in common and supplies the buttons they add to it.
 * SettingsPane::create has buildFrame fill one new layer, then hands the resulting Frame to
 * addContent, so a pane's own objects land on top. The pane number, counted from 1, picks the
 * highlighted menu entry and the text from two tables that share one order. Touch handlers leave
 * scene changes and page openings to the widgets helpers, which act after a delay.
 */
#include "scenes/settings/settings_frame.h"

#include "text/logo_table.h"
#include "text/settings.h"
#include "text/translations.h"
#include "widgets/button.h"
#include "widgets/module_back_player.h"
#include "widgets/module_settings.h"

#include <cmath>
#include <string_view>

namespace scenes::settings {

namespace {

using Key = std::string text::Translations::*;
using text::Translations;

constexpr engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1};
constexpr double kEntryW = 130, kEntryH = 25;
// Wrap width of the pane text; the box is centred on Frame::textX, so it reaches 130.5 to either
// side.
constexpr double kTextWidth = 261;

struct MenuEntry {
  Key label;
  Key size;  // a size held as text; null for 16
  double dy; // centre below the middle of the screen
  const char* scene;
};
// Entry n is row n - 1, and the row order must match kPaneTexts, because buildFrame uses the pane
// number for both. The centres are 28 apart and an entry is 25 high, which leaves a gap of 3.
const MenuEntry kEntries[] = {
    {&Translations::t_welcome, nullptr, -60, "menu_settings"},
    {&Translations::t_options, nullptr, -32, "menu_settings_options"},
    {&Translations::t_rate_app, &Translations::t_rate_text_size, -4, "menu_settings_rate"},
    {&Translations::t_reset_data, &Translations::t_reset_text_size, 24, "menu_settings_reset"},
};

struct PaneText {
  Key text;
  double size;
  double dy;     // centre below the middle of the screen
  double height; // 0: as high as the text
};
// Indexed by pane number minus 1, in the same order as kEntries; swapping rows here alone would
// show a text under the wrong highlighted entry.
const PaneText kPaneTexts[] = {
    {&Translations::t_welcome_content, 10, 35, 180},
    {&Translations::t_options_content, 12, -20, 0},
    {&Translations::t_rate_app_content, 12, 0, 100},
    {&Translations::t_reset_data_content, 12, -20, 0},
};

struct SocialIcon {
  const char* name; // also the image's stem
  std::string_view page;
  double dx; // from the visible left edge
};
// The centres are 37 apart while an icon is drawn 37 * 0.8 = 29.6 wide, so 7.4 stays free between
// neighbours.
const SocialIcon kSocialIcons[] = {
    {"icon_facebook", text::settings::facebookPage, 25},
    {"icon_twitter", text::settings::twitterPage, 62},
    {"icon_googlePlus", text::settings::googlePlusPage, 99},
};

void insertEntry(app::App& app, const engine::Obj& layer, int number, bool current, double left) {
  const app::Globals& g = app.g();
  const Translations& tr = text::translations(app.engine());
  const MenuEntry& entry = kEntries[number - 1];
  // 65 is half of kEntryW, so the rectangle begins exactly at the visible left edge; a new entry
  // width needs a new offset here.
  const double x = left + 65, y = g.screenH / 2 + entry.dy;
  const std::string name = "settings_entry_" + std::to_string(number);

  engine::Obj rect = insertRoundedButton(layer, name, x, y, kEntryW, kEntryH);
  engine::Obj label =
      engine::newText({.text = tr.*entry.label,
                       .x = x,
                       .y = y,
                       .font = g.fontName_3,
                       .fontSize = entry.size ? double(text::asNumber(tr.*entry.size)) : 16.0,
                       .color = current ? kYellow : kWhite});
  label->name = name + "_label";
  layer->insert(label);

  // One press per visit: the entry goes deaf once released. Weak, so the
  // handler does not keep its own rectangle alive.
  engine::WeakObj self = rect;
  const std::string scene = entry.scene;
  // The resting alpha repeats the 0.3 that insertRoundedButton gives the rectangle; change both
  // together.
  widgets::attachButtonTouch(
      app, rect,
      {.restingAlpha = 0.3, .sound = widgets::tapSound(app), .ended = [&app, self, scene] {
         if (auto r = self.lock())
           r->touch = nullptr;
         widgets::gotoLater(app, 100, scene);
       }});
}

void insertSocialIcon(app::App& app, const engine::Obj& layer, const SocialIcon& icon,
                      double left) {
  engine::Obj o = app.engine().newImage(std::string("images/") + icon.name + ".png", 37, 37);
  o->name = icon.name;
  o->xScale = o->yScale = 0.8;
  o->x = left + icon.dx;
  o->y = app.g().screenH / 2 + 100;
  layer->insert(o);
  // A string of its own for the handler, which runs long after this function has returned.
  const std::string page(icon.page);
  widgets::attachButtonTouch(app, o, {.sound = widgets::tapSound(app), .ended = [&app, page] {
                                        widgets::openUrlLater(app, 100, page);
                                      }});
}

} // namespace

engine::Obj insertRoundedButton(const engine::Obj& layer, const std::string& name, double x,
                                double y, double w, double h) {
  // The rectangle is placed by its top left corner, the caller gives the centre: an entry at x =
  // left + 65 with w = 130 starts at left.
  engine::Obj rect = engine::newRoundedRect(x - w / 2, y - h / 2, w, h, 1);
  rect->name = name;
  rect->fill = kBlack;
  rect->alpha = 0.3;
  layer->insert(rect);
  return rect;
}

PaneButton insertPaneButton(app::App& app, const engine::Obj& layer, const std::string& name,
                            const std::string& label, double x, double y, double w, bool withDone) {
  // Both labels go through this helper and so share position, font and size; the done label covers
  // the same spot when it is shown.
  auto text = [&](const std::string& suffix, const std::string& s) {
    engine::Obj t = engine::newText(
        {.text = s, .x = x, .y = y, .font = app.g().fontName_3, .fontSize = 14, .color = kWhite});
    t->name = name + suffix;
    layer->insert(t);
    return t;
  };
  PaneButton b;
  b.rect = insertRoundedButton(layer, name, x, y, w, 25);
  b.label = text("_label", label);
  // Without withDone, b.done stays empty, so a caller must not use it unchecked.
  if (withDone) {
    b.done = text("_done", text::translations(app.engine()).t_done);
    b.done->visible = false;
  }
  return b;
}

// Works on weak links, so an object that is already gone is skipped, while the move to the grid is
// requested in either case. Silencing the buttons keeps a second press from starting another
// choice during the wait.
void confirmChoice(app::App& app, const engine::WeakObj& done,
                   std::initializer_list<engine::WeakObj> silenced) {
  if (auto d = done.lock())
    d->visible = true;
  for (const engine::WeakObj& w : silenced)
    if (auto o = w.lock())
      o->touch = nullptr;
  widgets::gotoLater(app, 600, "menu_game");
}

// `pane` must be 1 to 4: it indexes kPaneTexts without a check. The order of the inserts is the
// drawing order, so moving a block changes what covers what.
Frame buildFrame(app::App& app, const engine::Obj& view, int pane) {
  engine::Engine& e = app.engine();
  app::Globals& g = app.g();
  const Translations& tr = text::translations(e);
  // The menu side follows the visible left edge; the text side keeps its content place.
  const double left = std::floor(g.screenOffsetW / 2);
  const double midY = g.screenH / 2;

  Frame f;
  f.layer = engine::newGroup();
  view->insert(f.layer);
  const engine::Obj& layer = f.layer;

  engine::Obj background = engine::newGradient(g.screenW / 2 - 240, midY - 160, 480, 320,
                                               {0.66, 0.78, 0.96, 1}, {0.48, 0.78, 0.96, 1});
  background->name = "settings_background";
  layer->insert(background);

  // The icon is taken from the globals right after this call, so keep call and insert together and
  // in this order; the same goes for the settings icon below.
  widgets::insert_module_back_player(app);
  layer->insert(g.iconBack);
  widgets::insert_module_settings(app);
  layer->insert(g.iconSettings);

  // The current entry differs from the others in colour only; it gets the same touch handler and
  // leads to its own scene.
  for (int n = 1; n <= 4; ++n)
    insertEntry(app, layer, n, n == pane, left);

  engine::Obj follow = engine::newText({.text = tr.t_follow_us,
                                        .x = left + 62,
                                        .y = midY + 74,
                                        .font = g.fontName_1,
                                        .fontSize = 11,
                                        .color = kBlack});
  follow->name = "follow_us";
  layer->insert(follow);

  for (const SocialIcon& icon : kSocialIcons)
    insertSocialIcon(app, layer, icon, left);

  // The panel's left edge is left + 320 - 190 = left + 130, just where the 130 wide menu entries
  // end.
  engine::Obj panel = engine::newRect(left + 320 - 190, midY - 160, 380, 320);
  panel->name = "settings_panel";
  panel->fill = kWhite;
  panel->alpha = 0.2;
  layer->insert(panel);

  const PaneText& p = kPaneTexts[pane - 1];
  // On a screen 480 wide this gives 302.4. It ignores `left`, unlike the menu and the panel.
  f.textX = g.screenW / 10 * 6.3;
  f.textY = midY + p.dy;
  engine::Obj body = engine::newText({.text = tr.*p.text,
                                      .x = f.textX,
                                      .y = f.textY,
                                      .width = kTextWidth,
                                      .height = p.height,
                                      .font = g.fontName_2,
                                      .fontSize = p.size,
                                      .align = engine::TextAlign::Left,
                                      .color = kBlack});
  body->name = "settings_text";
  layer->insert(body);

  // The logo table holds the image name and its size as text, hence the conversion to numbers.
  const text::LogoTable& logo = text::module_translation_velmora(e);
  f.logo = e.newImage(logo.t_title, text::asNumber(logo.t_title_width),
                      text::asNumber(logo.t_title_height));
  f.logo->name = "logo_velmora";
  f.logo->x = f.textX;
  f.logo->y = g.screenH / 10 * 2;
  layer->insert(f.logo);
  return f;
}

// Final, so that a pane can add its content only through addContent, after the frame is in place.
void SettingsPane::create() {
  addContent(buildFrame(app, view(), pane_));
}

// Runs on entering rather than in create, and does nothing for a pane built with purgesOthers
// false.
void SettingsPane::enter() {
  if (purgesOthers_)
    eng().scenes().removeOthers();
}

void SettingsPane::exit() {
  eng().log().console(name() + ": exit");
}

void SettingsPane::destroy() {
  eng().log().console(name() + ": destroy");
}

} // namespace scenes::settings
