#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `iconBack`; the calling scene inserts it into a layer.
// No screen inserts it, and the scene its release leads to does not exist.
void insert_module_back(app::App& app);

} // namespace widgets
