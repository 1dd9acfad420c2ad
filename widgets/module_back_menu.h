#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `iconBack`; the calling scene inserts it into a layer.
// No screen inserts it.
void insert_module_back_menu(app::App& app);

} // namespace widgets
