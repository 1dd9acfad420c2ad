#pragma once
#include "app/app.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace scenes::settings {

// What a pane builds its own content on.
struct Frame {
  engine::Obj layer;           // the pane's one layer; its own content goes on top
  double textX = 0, textY = 0; // centre of the pane text's box
  engine::Obj logo;            // the maker's logo
};

// The frame every pane shows, drawn back to front into a new layer of `view`:
// gradient, back and settings icons, the four menu entries (entry `pane`
// yellow), the follow-us line, the social icons, the content panel, the pane
// text and the maker's logo.
Frame buildFrame(app::App& app, const engine::Obj& view, int pane);

// Base of the four panes. Create builds the frame, then the pane's content;
// enter purges every other scene when the pane does; exit and destroy only log.
class SettingsPane : public app::AppScene {
public:
  SettingsPane(app::App& a, int pane, bool purgesOthers)
      : AppScene(a), pane_(pane), purgesOthers_(purgesOthers) {}

  void create() final;
  void enter() override;
  void exit() override;
  void destroy() override;

protected:
  virtual void addContent(const Frame& frame) = 0;

private:
  int pane_;
  bool purgesOthers_;
};

// A rounded rectangle w by h centred at (x, y), black, alpha 0.3: the left
// menu's entries and the panes' buttons.
engine::Obj insertRoundedButton(const engine::Obj& layer, const std::string& name, double x,
                                double y, double w, double h);

// A pane's button, 25 high: the rectangle, its white label in the buttons' font
// at size 14 and, for a choice that confirms itself, a hidden "done" label at the
// same place. Objects are named `name`, `name`_label and `name`_done.
struct PaneButton {
  engine::Obj rect, label, done;
};
PaneButton insertPaneButton(app::App& app, const engine::Obj& layer, const std::string& name,
                            const std::string& label, double x, double y, double w, bool withDone);

// The release of a choice that leaves the settings: its done label shows, the
// given buttons stop answering and the grid follows 600 ms later.
void confirmChoice(app::App& app, const engine::WeakObj& done,
                   std::initializer_list<engine::WeakObj> silenced);

// The maker logo's touch handler on the welcome pane.
engine::TouchListener function_settings_doshel(app::App& app);

// The four panes, by their scene names.
std::shared_ptr<engine::Scene> makeWelcomePane(app::App& app);
std::shared_ptr<engine::Scene> makeOptionsPane(app::App& app);
std::shared_ptr<engine::Scene> makeRatePane(app::App& app);
std::shared_ptr<engine::Scene> makeResetPane(app::App& app);

} // namespace scenes::settings
