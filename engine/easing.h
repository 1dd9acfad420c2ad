#pragma once

namespace engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, OutBounce };

// Progress 0..1 mapped through the curve; ease(e, 0) == 0 and ease(e, 1) == 1.
double ease(Easing e, double t);

} // namespace engine
