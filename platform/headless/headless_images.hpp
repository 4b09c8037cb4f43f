#pragma once
#include <string>
#include <vector>

#include "engine/services/system.hpp"

namespace nyla {

// Records loads and releases; every picture is a 854 x 480 page.
class HeadlessImages : public ImageLoader {
 public:
  ImageId load(std::string_view file, double xorig, double yorig) override;
  void release(ImageId image) override;
  bool loaded(ImageId image) const override;
  ImageInfo info(ImageId image) const override;

  struct Entry { std::string file; ImageInfo info; bool loaded = false; };
  const std::vector<Entry>& entries() const { return entries_; }
  int loaded_count() const;
  bool is_loaded(std::string_view file) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace nyla
