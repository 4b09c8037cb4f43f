/*
 * Checks an address by its text alone, then starts the platform's opener as a separate process and
 * returns without waiting for it. A refused address or a failed start ends in a logged warning,
 * and the caller gets no result.
 */
#include "platform/system/browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/core/log.hpp"

extern char** environ;

namespace nyla {

namespace {
#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool is_web_address(std::string_view url) {
  std::size_t scheme = 0;
  if (starts_with_nocase(url, "https://")) {
    scheme = 8;
  } else if (starts_with_nocase(url, "http://")) {
    scheme = 7;
  } else {
    return false;
  }
  if (url.size() == scheme || url[scheme] == '/') return false;  // no host
  for (const char c : url) {
    // Where char is signed, UTF-8 bytes above 0x7f are negative and would pass for control
    // characters without the cast.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

void SystemBrowser::open_url(std::string_view url) {
  if (!is_web_address(url)) {
    log_warning("browser: refused to open \"" + std::string(url) +
                "\": only http:// and https:// addresses are opened");
    return;
  }
  // A copy, since argv needs writable text ending in a null and a string_view promises neither.
  std::string address(url);
  std::string opener(kOpener);
  char* argv[] = {opener.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (const int err = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ); err != 0) {
    log_warning(std::string("browser: cannot run ") + kOpener + ": " + std::strerror(err));
    return;
  }
  log_info("browser: opening " + address);
  // The opener may wait for the browser; reap it aside so the game runs on and no zombie stays.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace nyla
