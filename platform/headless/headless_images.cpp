#include "platform/headless/headless_images.hpp"

namespace nyla {

ImageId HeadlessImages::load(std::string_view file, double xorig, double yorig) {
  entries_.push_back(Entry{std::string(file), ImageInfo{854, 480, xorig, yorig}, true});
  return static_cast<ImageId>(entries_.size() - 1);
}

void HeadlessImages::release(ImageId image) {
  if (image >= 0 && static_cast<std::size_t>(image) < entries_.size()) entries_[image].loaded = false;
}

bool HeadlessImages::loaded(ImageId image) const {
  return image >= 0 && static_cast<std::size_t>(image) < entries_.size() && entries_[image].loaded;
}

ImageInfo HeadlessImages::info(ImageId image) const { return loaded(image) ? entries_[image].info : ImageInfo{}; }

int HeadlessImages::loaded_count() const {
  int n = 0;
  for (const Entry& e : entries_) n += e.loaded;
  return n;
}

bool HeadlessImages::is_loaded(std::string_view file) const {
  for (const Entry& e : entries_)
    if (e.loaded && e.file == file) return true;
  return false;
}

}  // namespace nyla
