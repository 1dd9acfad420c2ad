#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes a fresh object in `buttonReplay`; the calling scene inserts it into a layer.
void insert_module_repeat_word(app::App& app);

} // namespace widgets
