#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `menu_background`; the calling scene inserts it into a layer.
void insert_module_clouds_1(app::App& app);

} // namespace widgets
