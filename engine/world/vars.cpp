/*
 * Reads and writes a named field through its pointer, converting between number and text by the
 * type the pointer has. An empty reference reads as 0 and ignores a number written to it.
 */
#include "engine/world/vars.hpp"

#include <charconv>

#include "engine/services/ini_file.hpp"

namespace nyla {

double VarRef::number() const {
  struct V {
    double operator()(std::monostate) const { return 0; }
    double operator()(Real* p) const { return p->v; }
    double operator()(int* p) const { return *p; }
    double operator()(bool* p) const { return *p ? 1 : 0; }
    // A leading number is enough: "12ab" reads as 12, while "ab" stays 0.
    double operator()(std::string* p) const {
      double d = 0;
      std::from_chars(p->data(), p->data() + p->size(), d);
      return d;
    }
  };
  return std::visit(V{}, ptr);
}

std::string VarRef::text() const {
  if (auto* s = std::get_if<std::string*>(&ptr)) return **s;
  return format_real(number());
}

void VarRef::set_number(double v) const {
  struct S {
    double v;
    void operator()(std::monostate) const {}
    void operator()(Real* p) const { p->v = v; }
    // The fraction is cut off towards zero: 2.9 is stored as 2, -2.9 as -2.
    void operator()(int* p) const { *p = static_cast<int>(v); }
    void operator()(bool* p) const { *p = v != 0; }
    void operator()(std::string* p) const { *p = format_real(v); }
  };
  std::visit(S{v}, ptr);
}

bool VarRef::set_text(std::string_view v) const {
  if (auto* s = std::get_if<std::string*>(&ptr)) {
    **s = std::string(v);
    return true;
  }
  double d = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // The whole text must be used up, so "12ab" is refused here before the field is touched.
  if (ec != std::errc() || end != v.data() + v.size()) return false;
  set_number(d);
  return true;
}

}  // namespace nyla
