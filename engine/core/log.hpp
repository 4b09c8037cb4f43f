#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace nyla {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, std::string_view message);
inline void log_info(std::string_view m) { log(LogLevel::Info, m); }
inline void log_warning(std::string_view m) { log(LogLevel::Warning, m); }
inline void log_error(std::string_view m) { log(LogLevel::Error, m); }

// Tests and the harness capture messages; nullptr restores stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void set_log_sink(LogSink sink);
// Messages below this level are dropped (stderr only; a sink sees everything).
void set_log_level(LogLevel min);

}  // namespace nyla
