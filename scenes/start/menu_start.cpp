#include "scenes/start/menu_start.h"
#include "app/channels.h"

#include "text/logo_table.h"
#include "text/settings.h"
#include "text/translations.h"
#include "widgets/button.h"
#include "widgets/text_pair.h"

#include <cmath>

namespace scenes::start {

void MenuStart::create() {
  // The title-art table comes with this screen, but the title drawn is a fixed
  // image whatever the language.
  (void)text::module_translation_logo(eng());

  startMusic();

  const app::Globals& gl = g();
  engine::Obj layer = engine::newGroup();
  view()->insert(layer);

  engine::Obj background = eng().newImage("images/start_background.jpg", 480, 320);
  background->x = gl.screenW / 2;
  background->y = gl.screenH / 2;
  layer->insert(background);

  engine::Obj title = eng().newImage("images/start_title.png", 260, 69);
  title->x = gl.screenW / 2;
  title->y = std::floor(gl.top + 69.0 / 2) + 20;
  layer->insert(title);

  addAlsoTry(layer);

  if (app::isTablet(eng())) {
    char_pad_x = 0;
    char_pad_y = 0;
  } else {
    char_pad_x = -10;
    char_pad_y = 60;
  }
  engine::Obj mascot = eng().newImage("images/start_guy.png", 274, 225);
  mascot->x = gl.screenOffsetW / 2 + 274.0 / 2 + char_pad_x;
  mascot->y = gl.visibleBottom() - 225.0 / 2 + char_pad_y;
  layer->insert(mascot);

  engine::Obj flag = eng().newImage("images/start_flag.png", 61, 60);
  flag->xScale = -1;
  flag->x = gl.screenOffsetW / 2 + 61.0 / 2;
  flag->y = std::floor(gl.top + 60.0 / 2) + 5;
  layer->insert(flag);

  start_button_x = gl.screenW / 14 * 11;
  start_button_y = gl.screenH / 14 * (app::isTablet(eng()) ? 11.7 : 11.25);
  addStartButton(layer);
}

void MenuStart::enter() {
  eng().scenes().removeOthers();
}

void MenuStart::startMusic() {
  engine::Audio& audio = eng().audio();
  engine::SoundHandle earlier = g().soundtrack;
  g().soundtrack = eng().loadStream("audio/soundtrack.mp3");
  audio.setVolume(app::channel::kMusic, 1);
  audio.play(g().soundtrack, app::channel::kMusic);
  // The new play has taken the music channel from the earlier visit's stream (or it
  // had already ended), so nothing plays it any more: release it.
  if (earlier && audio.playingOn(app::channel::kMusic) != earlier)
    audio.dispose(earlier);
}

void MenuStart::addAlsoTry(const engine::Obj& layer) {
  const app::Globals& gl = g();
  engine::Obj alsoTry = eng().newImage("images/start_alsoTry.png", 71, 79);
  alsoTry->name = "alsoTry";
  alsoTry->x = gl.visibleRight() - 71.0 / 2 - 5;
  alsoTry->y = std::floor(gl.top + 79.0 / 2) + 10;
  layer->insert(alsoTry);

  app::App& a = app;
  widgets::attachButtonTouch(a, alsoTry,
                             {.pressedAlpha = 0.7,
                              .began =
                                  [&a] {
                                    // Opens on every press, even if the finger never lifts.
                                    widgets::openStoreLater(
                                        a, 100, std::string(text::settings::storeIdSibling1));
                                  },
                              .sound = widgets::tapSound(a)});
}

void MenuStart::addStartButton(const engine::Obj& layer) {
  const text::Translations& tr = text::translations(eng());
  const double bx = start_button_x, by = start_button_y;

  engine::Obj button = eng().newImage("images/start_button.png", 123, 48);
  button->name = "startButton";
  button->x = bx;
  button->y = by;
  layer->insert(button);

  // The black copy first, the white one 1 unit up and left on top of it.
  const widgets::TextPair label =
      widgets::insertTextPair(layer,
                              {.text = tr.t_start,
                               .x = bx,
                               .y = by,
                               .font = g().fontName_3,
                               .fontSize = double(text::asNumber(tr.t_start_size)),
                               .color = {0, 0, 0, 1}},
                              {1, 1, 1, 1});
  const engine::Obj& black = label.first;
  const engine::Obj& white = label.second;
  black->name = "startLabelBlack";
  white->name = "startLabelWhite";

  // Place the button and its labels at the resting position moved by d.
  // Weak links: the labels must not be kept alive by the button's own handler.
  engine::WeakObj wb = button, wk = black, ww = white;
  auto place = [wb, wk, ww, bx, by](double d) {
    auto b = wb.lock(), k = wk.lock(), w = ww.lock();
    if (!b || !k || !w)
      return;
    b->x = bx + d;
    b->y = by + d;
    k->x = bx + d;
    k->y = by + d;
    w->x = bx - 1 + d;
    w->y = by - 1 + d;
  };
  app::App& a = app;
  widgets::attachButtonTouch(a, button,
                             {.pressedAlpha = 0.9,
                              .began = [place] { place(1); },
                              .sound = widgets::tapSound(a),
                              .ended =
                                  [place, &a] {
                                    place(0);
                                    widgets::gotoLater(a, 80, "menu_game");
                                  }});
}

} // namespace scenes::start
