// The welcome pane: the welcome text, the maker's logo as a link to the web
// site and the two sibling-app images.
#include "scenes/settings/settings_frame.h"
#include "text/settings.h"
#include "widgets/button.h"

namespace scenes::settings {

// The maker logo's touch handler. It plays no sound, and it opens the web site
// when the touch that began on it ends or is cancelled, wherever the finger is.
engine::TouchListener function_settings_doshel(app::App& app) {
  auto holding = std::make_shared<bool>(false); // a touch that began on the logo is under way
  return [&app, holding](const engine::TouchEvent& ev) {
    engine::Engine& e = app.engine();
    const engine::Obj& logo = ev.target;
    if (ev.phase == engine::TouchPhase::Began) {
      e.setFocus(logo, ev.id);
      *holding = true;
      logo->alpha = 0.7;
    } else if ((ev.phase == engine::TouchPhase::Ended ||
                ev.phase == engine::TouchPhase::Cancelled) &&
               *holding) {
      logo->alpha = 1;
      widgets::openUrlLater(app, 100, std::string(text::settings::webSiteUrl));
      e.setFocus(nullptr, ev.id);
      *holding = false;
    }
    return true;
  };
}

namespace {

struct SiblingApp {
  const char* name;
  const char* image;
  double w;
  double dx; // from the pane text's centre
  std::string_view storeId;
};
const SiblingApp kSiblings[] = {
    {"alsoTry_settings", "images/start_alsoTry_settings.png", 101, -60,
     text::settings::storeIdSibling1},
    {"alsoTry_settings2", "images/start_alsoTry_settings2.png", 105, 60,
     text::settings::storeIdSibling2},
};

class WelcomePane : public SettingsPane {
public:
  explicit WelcomePane(app::App& a) : SettingsPane(a, 1, false) {}

protected:
  void addContent(const Frame& frame) override {
    frame.logo->touch = function_settings_doshel(app);
    for (const SiblingApp& sibling : kSiblings)
      addSibling(frame, sibling);
  }

private:
  void addSibling(const Frame& frame, const SiblingApp& sibling) {
    engine::Obj o = eng().newImage(sibling.image, sibling.w, 75);
    o->name = sibling.name;
    o->x = frame.textX + sibling.dx;
    o->y = g().screenH / 10 * 8;
    frame.layer->insert(o);
    app::App& a = app;
    const std::string id(sibling.storeId);
    // The store page opens on every press, even while the finger stays down.
    widgets::attachButtonTouch(a, o,
                               {.pressedAlpha = 0.7,
                                .began = [&a, id] { widgets::openStoreLater(a, 100, id); },
                                .sound = widgets::tapSound(a)});
  }
};

} // namespace

std::shared_ptr<engine::Scene> makeWelcomePane(app::App& app) {
  return std::make_shared<WelcomePane>(app);
}

} // namespace scenes::settings
