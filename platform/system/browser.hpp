#pragma once
#include <string_view>

#include "engine/services/system.hpp"

namespace nyla {

// Only web addresses go to the system's opener: http:// or https://, something after it,
// no spaces or control characters.
bool is_web_address(std::string_view url);

// Opens a web address in the user's browser with xdg-open (open on macOS), the address
// passed as one argument and no shell in between. Anything else is refused with a message.
class SystemBrowser final : public Browser {
 public:
  void open_url(std::string_view url) override;
};

}  // namespace nyla
