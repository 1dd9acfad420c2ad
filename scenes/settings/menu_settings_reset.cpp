// The reset pane: one button that erases every best score, then returns to the grid.
#include "scenes/settings/settings_frame.h"
#include "storage/best_score.h"
#include "text/translations.h"
#include "widgets/button.h"

namespace scenes::settings {

namespace {

class ResetPane : public SettingsPane {
public:
  explicit ResetPane(app::App& a) : SettingsPane(a, 4, true) {}

protected:
  void addContent(const Frame& frame) override {
    const text::Translations& tr = text::translations(eng());
    const double x = frame.textX, y = frame.textY + 60;
    const PaneButton button =
        insertPaneButton(app, frame.layer, "reset_player1", tr.t_reset_data, x, y, 120, true);

    app::App& a = app;
    engine::WeakObj self = button.rect, label = button.label, done = button.done;
    // No confirmation: the scores are gone as soon as the touch begins, even
    // if the platform then cancels it; the release only confirms and leaves.
    widgets::attachButtonTouch(a, button.rect,
                               {.restingAlpha = 0.3,
                                .began =
                                    [&a, label] {
                                      a.g().playerNumber = 1;
                                      // A failed rewrite is logged by the files layer.
                                      storage::resetScores(a.engine().files());
                                      if (auto l = label.lock())
                                        l->visible = false;
                                    },
                                .sound = widgets::tapSound(a),
                                .ended = [&a, self, done] { confirmChoice(a, done, {self}); }});
  }
};

} // namespace

std::shared_ptr<engine::Scene> makeResetPane(app::App& app) {
  return std::make_shared<ResetPane>(app);
}

} // namespace scenes::settings
