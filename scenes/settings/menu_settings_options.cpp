// The options pane: two pictures or four on every quiz screen.
#include "scenes/settings/settings_frame.h"
#include "text/translations.h"
#include "widgets/button.h"

namespace scenes::settings {

namespace {

class OptionsPane : public SettingsPane {
public:
  explicit OptionsPane(app::App& a) : SettingsPane(a, 2, true) {}

protected:
  void addContent(const Frame& frame) override {
    const text::Translations& tr = text::translations(eng());
    const double y = frame.textY + 60;
    PaneButton two = insertPaneButton(app, frame.layer, "option_1", tr.t_two_images,
                                      frame.textX - 40, y, 70, true);
    PaneButton four = insertPaneButton(app, frame.layer, "option_2", tr.t_four_images,
                                       frame.textX + 40, y, 70, true);
    arm(two, four, 2);
    arm(four, two, 1);
  }

private:
  // The choice takes effect when the touch begins; the release confirms it,
  // silences both buttons and leaves for the grid. A cancelled touch leaves the
  // choice made and both buttons still answering.
  void arm(const PaneButton& self, const PaneButton& other, int value) {
    app::App& a = app;
    // Weak links: the buttons' handlers must not keep each other alive.
    engine::WeakObj rect = self.rect, label = self.label, done = self.done;
    engine::WeakObj otherRect = other.rect, otherLabel = other.label;
    widgets::attachButtonTouch(a, self.rect,
                               {.restingAlpha = 0.3,
                                .began =
                                    [&a, value, label, otherRect, otherLabel] {
                                      a.g().gameOptions = value;
                                      if (auto l = label.lock())
                                        l->visible = false;
                                      for (const engine::WeakObj& w : {otherRect, otherLabel})
                                        if (auto o = w.lock())
                                          o->alpha = 0.2;
                                    },
                                .sound = widgets::tapSound(a),
                                .ended =
                                    [&a, done, rect, otherRect] {
                                      confirmChoice(a, done, {rect, otherRect});
                                    }});
  }
};

} // namespace

std::shared_ptr<engine::Scene> makeOptionsPane(app::App& app) {
  return std::make_shared<OptionsPane>(app);
}

} // namespace scenes::settings
