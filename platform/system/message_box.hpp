#pragma once
#include <functional>
#include <string_view>
#include <utility>

#include "engine/services/system.hpp"

namespace nyla {

// Logs each message; a window front end may pass a callback that also shows it.
class LogMessageBox final : public MessageBox {
 public:
  using Show = std::function<void(std::string_view)>;
  explicit LogMessageBox(Show show = {}) : show_(std::move(show)) {}
  void show_async(std::string_view text) override;

 private:
  Show show_;
};

}  // namespace nyla
