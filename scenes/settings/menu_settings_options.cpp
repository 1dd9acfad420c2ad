// The options pane: two pictures or four on every quiz screen.
#include "scenes/settings/settings_frame.h"
#include "text/translations.h"
#include "widgets/button.h"

namespace scenes::settings {

namespace {

struct OptionButton {
  engine::Obj rect, label, done;
};

class OptionsPane : public SettingsPane {
public:
  explicit OptionsPane(app::App& a) : SettingsPane(a, 2, true) {}

protected:
  void addContent(const Frame& frame) override {
    const text::Translations& tr = text::translations(eng());
    const double y = frame.textY + 60;
    OptionButton two = addButton(frame.layer, 1, tr.t_two_images, frame.textX - 40, y);
    OptionButton four = addButton(frame.layer, 2, tr.t_four_images, frame.textX + 40, y);
    arm(two, four, 2);
    arm(four, two, 1);
  }

private:
  OptionButton addButton(const engine::Obj& layer, int number, const std::string& text, double x,
                         double y) {
    const std::string name = "option_" + std::to_string(number);
    OptionButton b;
    b.rect = insertPaneButton(layer, name, x, y, 70, 25);
    b.label = insertPaneLabel(app, layer, name + "_label", text, x, y);
    b.done = insertPaneLabel(app, layer, name + "_done", text::translations(eng()).t_done, x, y);
    b.done->visible = false;
    return b;
  }

  // The choice takes effect when the touch begins; the release confirms it,
  // silences both buttons and leaves for the grid. A cancelled touch leaves the
  // choice made and both buttons still answering.
  void arm(const OptionButton& self, const OptionButton& other, int value) {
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
                                      if (auto d = done.lock())
                                        d->visible = true;
                                      for (const engine::WeakObj& w : {rect, otherRect})
                                        if (auto o = w.lock())
                                          o->touch = nullptr;
                                      widgets::gotoLater(a, 600, "menu_game");
                                    }});
  }
};

} // namespace

std::shared_ptr<engine::Scene> makeOptionsPane(app::App& app) {
  return std::make_shared<OptionsPane>(app);
}

} // namespace scenes::settings
