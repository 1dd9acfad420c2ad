// The rate pane: one button that opens this app's store page. It never leaves.
#include "scenes/settings/settings_frame.h"
#include "text/settings.h"
#include "text/translations.h"
#include "widgets/button.h"

namespace scenes::settings {

namespace {

class RatePane : public SettingsPane {
public:
  explicit RatePane(app::App& a) : SettingsPane(a, 3, true) {}

protected:
  void addContent(const Frame& frame) override {
    const double x = frame.textX, y = frame.textY + 60;
    engine::Obj button = insertPaneButton(app, frame.layer, "rate_button",
                                          text::translations(eng()).t_rate_app, x, y, 130, false)
                             .rect;
    app::App& a = app;
    // Answers every press: each sets the player number, each release opens the page.
    widgets::attachButtonTouch(a, button,
                               {.restingAlpha = 0.3,
                                .began = [&a] { a.g().playerNumber = 1; },
                                .sound = widgets::tapSound(a),
                                .ended =
                                    [&a] {
                                      widgets::openStoreLater(
                                          a, 100, std::string(text::settings::storeIdThisApp));
                                    }});
  }
};

} // namespace

std::shared_ptr<engine::Scene> makeRatePane(app::App& app) {
  return std::make_shared<RatePane>(app);
}

} // namespace scenes::settings
