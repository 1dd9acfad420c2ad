#include "scenes/menu/menu_game_page.h"

#include "app/app.h"
#include "app/channels.h"
#include "content/page_record.h"
#include "scenes/common/music_under_overlay.h"
#include "scenes/common/star_rating.h"
#include "storage/best_score.h"
#include "widgets/button.h"
#include "widgets/module_home.h"
#include "widgets/stash.h"
#include "widgets/text_pair.h"

#include <cmath>

namespace scenes::menu {

namespace {

// One scene for all twelve pages; everything that sets one apart is its record.
class CategoryPage : public app::AppScene {
public:
  CategoryPage(app::App& a, const content::PageRecord& page) : AppScene(a), page_(page) {}

  void create() override {
    title_ = eng().loadSound(page_.titleSound);
    g().mainSound = title_;
    // Plays whatever mainSound holds when it fires: the page may have been
    // left by then, and the next screen may have put its own sound there.
    app::App& a = app;
    eng().timer(500, [&a] { a.engine().audio().play(a.g().mainSound, app::channel::kAnswer); });
    widgets::openStashes(g());

    engine::Obj layer = engine::newGroup();
    view()->insert(layer);
    const double w = g().screenW, h = g().screenH;

    engine::Obj bg = eng().newImage("images/menu_background.jpg", 480, 320);
    bg->x = w / 2;
    bg->y = g().visibleBottom() - 160; // stands on the visible bottom edge
    layer->insert(bg);

    widgets::insert_module_home(app);
    layer->insert(g().buttonHome);

    double best = storage::storedBest(eng().files(), storage::kBestScoreFile, page_.bestScoreKey);
    g().game_C_bestScore[page_.category] = best;
    common::insertStarRow(eng(), layer,
                          {.earned = {"images/img_star.png", 50, 1},
                           .unearned = {"images/star_white.png", 50, 0.8},
                           .namePrefix = "page_star_",
                           .at = common::evenStarRow(w / 2, h / 2 + 118, 30),
                           .scale = 0.5},
                          common::earnedStars(best));

    const std::string& font = g().fontName_3;
    widgets::insertTextPair(layer, font, page_.title, page_.titleSize, w / 2 + 1, h / 14 * 2.3);
    widgets::insertTextPair(layer, font, " Score: ", 14, w / 2 + 1, h / 2 + 97);

    engine::Obj picture = eng().newImage(page_.picture, 280, 170);
    picture->name = "page_picture";
    picture->x = w / 2;
    picture->y = h / 2;
    layer->insert(picture);
    eng().transitionFrom(picture, {.alpha = 0.0}, {.time = 110, .delay = 100});
    armPicture(picture);

    if (page_.previousPage)
      insertArrow(layer, "arrow_previous", "images/img_button_previous.png",
                  std::floor(g().screenOffsetW / 2) + 35, w / 2 - 190, *page_.previousPage);
    if (page_.nextPage)
      insertArrow(layer, "arrow_next", "images/img_button_next.png", g().visibleRight() - 35,
                  w / 2 + 190, *page_.nextPage);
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

  void overlayShown() override {
    if (page_.musicFadesUnderOverlay)
      common::fadeMusicForOverlay(eng().audio(), true);
  }
  void overlayHidden() override {
    if (page_.musicFadesUnderOverlay)
      common::fadeMusicForOverlay(eng().audio(), false);
  }

private:
  void insertArrow(const engine::Obj& layer, const std::string& name, const std::string& src,
                   double x, double fromX, const std::string& target) {
    const double y = g().screenH / 2;
    engine::Obj arrow = eng().newImage(src, 50, 50);
    arrow->name = name;
    arrow->x = x;
    arrow->y = y;
    layer->insert(arrow);
    eng().transitionFrom(arrow, {.x = fromX, .y = y, .alpha = 0.0},
                         {.time = 1000, .easing = engine::Easing::OutBounce});
    app::App& a = app;
    // Stays attached: every release schedules its own go-to.
    widgets::attachButtonTouch(a, arrow, {.sound = widgets::tapSound(a), .ended = [&a, target] {
                                            widgets::gotoLater(a, 100, target);
                                          }});
  }

  // Starts a run; answers one release per visit, also one whose press began elsewhere.
  void armPicture(const engine::Obj& picture) {
    app::App& a = app;
    engine::WeakObj self = picture; // weak: the picture owns this handler
    widgets::attachButtonTouch(
        a, picture,
        {.sound = widgets::tapSound(a), .ended = [&a, self, firstLevel = page_.firstLevel] {
           app::Globals& g = a.g();
           a.engine().audio().fade(app::channel::kMusic, 0,
                                   500); // silent until the start screen is built again
           g.currentScore = 0;
           g.counter_game = 1;
           if (auto p = self.lock())
             p->touch = nullptr; // the engine runs its own copy
           g.whichNextScene = a.engine().randomInt(1, 3);
           widgets::gotoLater(a, 100, firstLevel);
         }});
  }

  const content::PageRecord& page_;
  engine::SoundHandle title_;
};

} // namespace

std::shared_ptr<engine::Scene> loadCategoryPage(app::App& app, const content::PageRecord& page) {
  if (page.discardSwitch)
    app.engine().scenes().setDiscardPrevious(true); // never switched off again
  return std::make_shared<CategoryPage>(app, page);
}

} // namespace scenes::menu
