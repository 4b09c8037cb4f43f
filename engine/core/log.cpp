/*
 * Passes each message to the installed sink, or prints it to stderr when there is none; sink and
 * level are shared by the whole process, without a lock.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace nyla {

namespace {
LogSink g_sink;
LogLevel g_min = LogLevel::Info;
}  // namespace

void set_log_sink(LogSink sink) { g_sink = std::move(sink); }
void set_log_level(LogLevel min) { g_min = min; }

void log(LogLevel level, std::string_view message) {
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  if (level < g_min) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  // A string_view need not end in a zero byte, so the length is given.
  std::fprintf(stderr, "nyla: %s: %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace nyla
