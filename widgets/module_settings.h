#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `iconSettings`; the calling scene inserts it into a layer.
void insert_module_settings(app::App& app);

} // namespace widgets
