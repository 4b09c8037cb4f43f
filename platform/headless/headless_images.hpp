#pragma once
#include <string>
#include <vector>

#include "engine/services/system.hpp"

namespace nyla {

// Records loads and releases; every picture is a 854 x 480 page, but for the files a test
// names missing: they give no picture (-1), as a loader that finds none would.
class HeadlessImages : public ImageLoader {
 public:
  ImageId load(std::string_view file, double xorig, double yorig) override;
  void release(ImageId image) override;
  bool loaded(ImageId image) const override;
  ImageInfo info(ImageId image) const override;

  struct Entry {
    std::string file;
    ImageInfo info;
    bool loaded = false;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  int loaded_count() const;
  bool is_loaded(std::string_view file) const;
  void set_missing(std::vector<std::string> files) { missing_ = std::move(files); }
  // "load FILE" and "release FILE", in the order they came.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<Entry> entries_;
  std::vector<std::string> missing_;
  std::vector<std::string> calls_;
};

}  // namespace nyla
