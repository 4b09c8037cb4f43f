/*
 * Lets the fields of a C++ object be reached by name at run time. NYLA_FIELDS turns a list of
 * members into an override of fields(), which hands the visitor each member's name and a reference
 * to it; the visitor wraps the reference in a VarRef and passes it to its one handler, field(). A
 * VarRef holds a bare pointer into the object, so it must not be used once that object is gone.
 */
#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/real.hpp"

namespace nyla {

// A named field or global reached by name: scripts, tests and dumps read and write
// game state through these without knowing its C++ type.
struct VarRef {
  // Owns nothing. The monostate comes first, so index 0 is the empty reference that valid() tests
  // for.
  std::variant<std::monostate, Real*, int*, bool*, std::string*> ptr;
  bool valid() const { return ptr.index() != 0; }
  bool is_string() const { return std::holds_alternative<std::string*>(ptr); }
  double number() const;
  std::string text() const;  // numbers as the ini store writes them
  // Sets from a number or a text; a text into a number field must be a number (false, and
  // nothing written, when it is not).
  void set_number(double v) const;
  bool set_text(std::string_view v) const;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, VarRef ref) = 0;
  // These overloads fix which types can be listed: a member of another type, such as double, binds
  // to none of them and does not compile.
  void operator()(std::string_view n, Real& v) { field(n, VarRef{&v}); }
  void operator()(std::string_view n, int& v) { field(n, VarRef{&v}); }
  void operator()(std::string_view n, bool& v) { field(n, VarRef{&v}); }
  void operator()(std::string_view n, std::string& v) { field(n, VarRef{&v}); }
};

}  // namespace nyla

// NYLA_FIELDS(a, b, c) inside an object class lists its own fields by name;
// the parent's come first.
#define NYLA_FE_1(m, x) m(x)
// A macro cannot expand itself again, so each level applies m to the first item and hands the rest
// to the level below: NYLA_FE_3(m, a, b, c) becomes m(a) m(b) m(c).
#define NYLA_FE_2(m, x, ...) m(x) NYLA_FE_1(m, __VA_ARGS__)
#define NYLA_FE_3(m, x, ...) m(x) NYLA_FE_2(m, __VA_ARGS__)
#define NYLA_FE_4(m, x, ...) m(x) NYLA_FE_3(m, __VA_ARGS__)
#define NYLA_FE_5(m, x, ...) m(x) NYLA_FE_4(m, __VA_ARGS__)
#define NYLA_FE_6(m, x, ...) m(x) NYLA_FE_5(m, __VA_ARGS__)
#define NYLA_FE_7(m, x, ...) m(x) NYLA_FE_6(m, __VA_ARGS__)
#define NYLA_FE_8(m, x, ...) m(x) NYLA_FE_7(m, __VA_ARGS__)
#define NYLA_FE_9(m, x, ...) m(x) NYLA_FE_8(m, __VA_ARGS__)
#define NYLA_FE_10(m, x, ...) m(x) NYLA_FE_9(m, __VA_ARGS__)
#define NYLA_FE_11(m, x, ...) m(x) NYLA_FE_10(m, __VA_ARGS__)
#define NYLA_FE_12(m, x, ...) m(x) NYLA_FE_11(m, __VA_ARGS__)
#define NYLA_FE_13(m, x, ...) m(x) NYLA_FE_12(m, __VA_ARGS__)
#define NYLA_FE_14(m, x, ...) m(x) NYLA_FE_13(m, __VA_ARGS__)
#define NYLA_FE_15(m, x, ...) m(x) NYLA_FE_14(m, __VA_ARGS__)
#define NYLA_FE_16(m, x, ...) m(x) NYLA_FE_15(m, __VA_ARGS__)
#define NYLA_FE_17(m, x, ...) m(x) NYLA_FE_16(m, __VA_ARGS__)
#define NYLA_FE_18(m, x, ...) m(x) NYLA_FE_17(m, __VA_ARGS__)
#define NYLA_FE_19(m, x, ...) m(x) NYLA_FE_18(m, __VA_ARGS__)
#define NYLA_FE_20(m, x, ...) m(x) NYLA_FE_19(m, __VA_ARGS__)
#define NYLA_FE_21(m, x, ...) m(x) NYLA_FE_20(m, __VA_ARGS__)
#define NYLA_FE_22(m, x, ...) m(x) NYLA_FE_21(m, __VA_ARGS__)
#define NYLA_FE_23(m, x, ...) m(x) NYLA_FE_22(m, __VA_ARGS__)
#define NYLA_FE_24(m, x, ...) m(x) NYLA_FE_23(m, __VA_ARGS__)
#define NYLA_FE_25(m, x, ...) m(x) NYLA_FE_24(m, __VA_ARGS__)
#define NYLA_FE_26(m, x, ...) m(x) NYLA_FE_25(m, __VA_ARGS__)
#define NYLA_FE_27(m, x, ...) m(x) NYLA_FE_26(m, __VA_ARGS__)
#define NYLA_FE_28(m, x, ...) m(x) NYLA_FE_27(m, __VA_ARGS__)
#define NYLA_FE_29(m, x, ...) m(x) NYLA_FE_28(m, __VA_ARGS__)
#define NYLA_FE_30(m, x, ...) m(x) NYLA_FE_29(m, __VA_ARGS__)
#define NYLA_FE_31(m, x, ...) m(x) NYLA_FE_30(m, __VA_ARGS__)
#define NYLA_FE_32(m, x, ...) m(x) NYLA_FE_31(m, __VA_ARGS__)
// Gives its 33rd argument. With three fields, these take places 1 to 3, NYLA_FE_32 down to
// NYLA_FE_4 fill places 4 to 32, and NAME is NYLA_FE_3.
#define NYLA_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                     _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, NAME, ...)           \
  NAME
// Takes 1 to 32 items. More would need further levels above, as many more parameters in
// NYLA_FE_PICK, and the new names at the head of this list.
#define NYLA_FOR_EACH(m, ...)                                                                             \
  NYLA_FE_PICK(__VA_ARGS__, NYLA_FE_32, NYLA_FE_31, NYLA_FE_30, NYLA_FE_29, NYLA_FE_28, NYLA_FE_27,       \
               NYLA_FE_26, NYLA_FE_25, NYLA_FE_24, NYLA_FE_23, NYLA_FE_22, NYLA_FE_21, NYLA_FE_20,        \
               NYLA_FE_19, NYLA_FE_18, NYLA_FE_17, NYLA_FE_16, NYLA_FE_15, NYLA_FE_14, NYLA_FE_13,        \
               NYLA_FE_12, NYLA_FE_11, NYLA_FE_10, NYLA_FE_9, NYLA_FE_8, NYLA_FE_7, NYLA_FE_6, NYLA_FE_5, \
               NYLA_FE_4, NYLA_FE_3, NYLA_FE_2, NYLA_FE_1)                                                \
  (m, __VA_ARGS__)
// Here v is the parameter of the fields() that NYLA_FIELDS writes; #f makes the member's own
// spelling its name.
#define NYLA_VISIT_FIELD(f) v(#f, f);
// The class must have a parent_type, which NYLA_OBJECT gives it.
#define NYLA_FIELDS(...)                          \
  void fields(::nyla::FieldVisitor& v) override { \
    parent_type::fields(v);                       \
    NYLA_FOR_EACH(NYLA_VISIT_FIELD, __VA_ARGS__)  \
  }
