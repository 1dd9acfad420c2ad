#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `buttonHome`; the calling scene inserts it into a layer.
void insert_module_home(app::App& app);

} // namespace widgets
