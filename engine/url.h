#pragma once
#include <string>

namespace engine {

// Addresses the system may hand to the desktop's opener: web and mail only,
// with nothing a shell or the opener could read as an option, a quote or a
// second argument. The engine checks every address once; backends rely on it.
bool openableUrl(const std::string& url);

} // namespace engine
