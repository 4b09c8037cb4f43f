/*
 * Logs a message, then passes it to the callback if one was given.
 */
#include "platform/system/message_box.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace nyla {

void LogMessageBox::show_async(std::string_view text) {
  log_info("message: " + std::string(text));
  if (show_) show_(text);
}

}  // namespace nyla
