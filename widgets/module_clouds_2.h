#pragma once

namespace app {
class App;
}

namespace widgets {

// Makes three fresh, fully transparent cloud images in `clouds2_graphic`,
// `clouds3_graphic` and `clouds4_graphic`; the calling scene inserts them into a layer.
void insert_module_clouds_2(app::App& app);

} // namespace widgets
