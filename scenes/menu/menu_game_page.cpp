#include "scenes/menu/menu_game_page.h"

#include "app/app.h"
#include "content/page_record.h"
#include "scenes/menu/stars.h"
#include "storage/best_score.h"
#include "widgets/module_home.h"
#include "widgets/stash.h"

#include <cmath>

namespace scenes::menu {

namespace {

using engine::TouchPhase;

// One scene for all twelve pages; everything that sets one apart is its record.
class CategoryPage : public app::AppScene {
public:
  CategoryPage(app::App &a, const content::PageRecord &page) : AppScene(a), page_(page) {}

  void create() override {
    title_ = eng().loadSound(page_.titleSound);
    g().mainSound = title_;
    // Plays whatever mainSound holds when it fires: the page may have been
    // left by then, and the next screen may have put its own sound there.
    app::App &a = app;
    eng().timer(500, [&a] { a.engine().audio().play(a.g().mainSound, 3); });
    widgets::openStashes(g());

    engine::Obj layer = engine::newGroup();
    view()->insert(layer);
    const double w = g().screenW, h = g().screenH;

    engine::Obj bg = eng().newImage("images/menu_background.jpg", 480, 320);
    bg->x = w / 2;
    bg->y = std::floor(h - g().top) - 160; // stands on the visible bottom edge
    layer->insert(bg);

    widgets::insert_module_home(app);
    layer->insert(g().buttonHome);

    int best =
        storage::retrieveHighScore(eng().files(), storage::kBestScoreFile, page_.bestScoreKey);
    g().game_C_bestScore[page_.category] = best;
    int earned = earnedStars(best);
    for (int i = 0; i < 3; ++i) {
      bool gold = i < earned;
      engine::Obj star =
          eng().newImage(gold ? "images/img_star.png" : "images/star_white.png", 50, 50);
      star->name = "page_star_" + std::to_string(i + 1);
      star->xScale = star->yScale = 0.5;
      star->x = w / 2 - 30 + 30 * i;
      star->y = h / 2 + 118;
      star->alpha = gold ? 1 : 0.8;
      layer->insert(star);
    }

    insertTwice(layer, page_.title, page_.titleSize, w / 2 + 1, h / 14 * 2.3);
    insertTwice(layer, " Score: ", 14, w / 2 + 1, h / 2 + 97);

    engine::Obj picture = eng().newImage(page_.picture, 280, 170);
    picture->name = "page_picture";
    picture->x = w / 2;
    picture->y = h / 2;
    layer->insert(picture);
    eng().transitionFrom(picture, {.alpha = 0.0}, {.time = 110, .delay = 100});
    picture->touch = pictureTouch();

    if (page_.previousPage)
      insertArrow(layer, "arrow_previous", "images/img_button_previous.png",
                  std::floor(g().screenOffsetW / 2) + 35, w / 2 - 190, *page_.previousPage);
    if (page_.nextPage)
      insertArrow(layer, "arrow_next", "images/img_button_next.png",
                  std::floor(w - g().screenOffsetW / 2) - 35, w / 2 + 190, *page_.nextPage);
  }

  void enter() override { eng().scenes().removeOthers(); }

  void exit() override {
    eng().log().console(page_.sceneName + ": exit");
    // The screen being entered may already hold its own sound in mainSound.
    if (g().mainSound == title_)
      g().mainSound = {};
    eng().audio().dispose(title_);
    title_ = {};
  }

  void destroy() override { eng().log().console(page_.sceneName + ": destroy"); }

private:
  // A white copy at (x, y), then a black one a unit up and to the left on top.
  void insertTwice(const engine::Obj &layer, const std::string &text, double size, double x,
                   double y) {
    layer->insert(engine::newText({.text = text,
                                   .x = x,
                                   .y = y,
                                   .font = g().fontName_3,
                                   .fontSize = size,
                                   .color = {1, 1, 1, 1}}));
    layer->insert(engine::newText({.text = text,
                                   .x = x - 1,
                                   .y = y - 1,
                                   .font = g().fontName_3,
                                   .fontSize = size,
                                   .color = {0, 0, 0, 1}}));
  }

  void insertArrow(const engine::Obj &layer, const std::string &name, const std::string &src,
                   double x, double fromX, const std::string &target) {
    const double y = g().screenH / 2;
    engine::Obj arrow = eng().newImage(src, 50, 50);
    arrow->name = name;
    arrow->x = x;
    arrow->y = y;
    layer->insert(arrow);
    eng().transitionFrom(arrow, {.x = fromX, .y = y, .alpha = 0.0},
                         {.time = 1000, .easing = engine::Easing::OutBounce});
    app::App &a = app;
    // Stays attached: every release schedules its own go-to.
    arrow->touch = [&a, target](const engine::TouchEvent &ev) {
      engine::Engine &e = a.engine();
      if (ev.phase == TouchPhase::Began) {
        e.setFocus(ev.target, ev.id);
        ev.target->alpha = 0.5;
        e.audio().play(a.g().soundAppear, 0);
      } else if (ev.phase == TouchPhase::Ended) {
        e.setFocus(nullptr, ev.id);
        ev.target->alpha = 1;
        e.timer(100, [&a, target] { a.engine().scenes().gotoScene(target); });
      }
      return true;
    };
  }

  // Starts a run; answers one release per visit.
  engine::TouchListener pictureTouch() {
    app::App &a = app;
    std::string firstLevel = page_.firstLevel;
    return [&a, firstLevel](const engine::TouchEvent &ev) {
      engine::Engine &e = a.engine();
      app::Globals &g = a.g();
      if (ev.phase == TouchPhase::Began) {
        // Held, so the release reaches the picture wherever the finger is lifted.
        e.setFocus(ev.target, ev.id);
        e.audio().play(g.soundAppear, 0);
        ev.target->alpha = 0.5;
      } else if (ev.phase == TouchPhase::Ended) {
        ev.target->alpha = 1;
        e.audio().fade(11, 0, 500); // silent until the start screen is built again
        g.currentScore = 0;
        g.counter_game = 1;
        ev.target->touch = nullptr; // the engine holds its own copy while this runs
        g.whichNextScene = e.randomInt(1, 3);
        e.timer(100, [&a, firstLevel] { a.engine().scenes().gotoScene(firstLevel); });
        e.setFocus(nullptr, ev.id);
      }
      return true;
    };
  }

  const content::PageRecord &page_;
  engine::SoundHandle title_;
};

} // namespace

std::shared_ptr<engine::Scene> loadCategoryPage(app::App &app, const content::PageRecord &page) {
  if (page.discardSwitch)
    app.engine().scenes().setDiscardPrevious(true); // never switched off again
  return std::make_shared<CategoryPage>(app, page);
}

} // namespace scenes::menu
