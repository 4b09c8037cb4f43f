/*
 * Stands in for picture loading without opening a file: each load() adds an entry whose index is
 * the ImageId, and release() only marks it, so later ids do not shift.
 */
#include "platform/headless/headless_images.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace nyla {

ImageId HeadlessImages::load(std::string_view file, double xorig, double yorig) {
  calls_.push_back("load " + std::string(file));
  const bool missing = std::find(missing_.begin(), missing_.end(), file) != missing_.end();
  // A missing picture takes an entry too: loading a found, a missing and a found one gives 0, -1
  // and 2.
  entries_.push_back(Entry{std::string(file), ImageInfo{854, 480, xorig, yorig}, !missing});
  if (missing) {
    log_warning("picture " + std::string(file) + ": not found");
    return -1;
  }
  return static_cast<ImageId>(entries_.size() - 1);
}

void HeadlessImages::release(ImageId image) {
  // A second release of the same id, or one of -1, ends here and is not recorded.
  if (!loaded(image)) return;
  calls_.push_back("release " + entries_[image].file);
  entries_[image].loaded = false;
}

bool HeadlessImages::loaded(ImageId image) const {
  return image >= 0 && static_cast<std::size_t>(image) < entries_.size() && entries_[image].loaded;
}

ImageInfo HeadlessImages::info(ImageId image) const {
  return loaded(image) ? entries_[image].info : ImageInfo{};
}

int HeadlessImages::loaded_count() const {
  int n = 0;
  for (const Entry& e : entries_) n += e.loaded;
  return n;
}

// A file loaded twice has two entries and counts as loaded until both are released.
bool HeadlessImages::is_loaded(std::string_view file) const {
  for (const Entry& e : entries_)
    if (e.loaded && e.file == file) return true;
  return false;
}

}  // namespace nyla
