#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `iconBack`; the calling scene inserts it into a layer.
void insert_module_back(app::App& app);

} // namespace widgets
