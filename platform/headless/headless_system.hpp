#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/system.hpp"

namespace nyla {

// Records the addresses asked for; opens nothing.
class RecordingBrowser final : public Browser {
 public:
  void open_url(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

// Achievements in memory; sets records every set() in order, repeats included. While the
// store is down (up false) a set is recorded but not kept.
class RecordingAchievements final : public Achievements {
 public:
  bool available() const override { return up; }
  bool is_set(std::string_view name) const override;
  void set(std::string_view name) override;

  bool up = true;
  std::set<std::string, std::less<>> names;
  std::vector<std::string> sets;
};

class RecordingMessageBox final : public MessageBox {
 public:
  void show_async(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

// A clock that moves only when the harness moves it.
class ManualClock final : public Clock {
 public:
  double seconds() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace nyla
