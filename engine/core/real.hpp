/*
 * Keeps storage and arithmetic those of a plain double and makes only comparison tolerant. The
 * comparison operators come down to real_eq, which reads the one shared Real::epsilon, and the
 * templates at the end bring plain numbers on either side to the same test. Values convert
 * implicitly both ways, but two values already turned into double compare exactly.
 */
#pragma once
#include <cmath>
#include <concepts>

namespace nyla {

// The game's number: a double whose comparisons allow a small tolerance, so that
// bounded steps of volume or opacity (0.1 ten times) land exactly on their bounds.
struct Real {
  double v = 0.0;

  constexpr Real() = default;
  constexpr Real(double d) : v(d) {}               // NOLINT: numbers flow freely into the game's fields
  constexpr operator double() const { return v; }  // NOLINT

  // Tolerance of every comparison; the main menu tightens it to 0.000001.
  static inline double epsilon = 0.00001;

  Real& operator+=(double d) {
    v += d;
    return *this;
  }
  Real& operator-=(double d) {
    v -= d;
    return *this;
  }
  Real& operator*=(double d) {
    v *= d;
    return *this;
  }
  Real& operator/=(double d) {
    v /= d;
    return *this;
  }
  Real& operator++() {
    v += 1;
    return *this;
  }
  Real& operator--() {
    v -= 1;
    return *this;
  }
  Real operator++(int) {
    Real o = *this;
    v += 1;
    return o;
  }
  Real operator--(int) {
    Real o = *this;
    v -= 1;
    return o;
  }
  Real operator-() const { return Real(-v); }

  // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a bare cast
  // would give 2 and -2. The result must fit an int.
  int i() const { return static_cast<int>(std::lround(v)); }
};

// The bound is inclusive and absolute, not scaled to the operands. Equality does not chain: 0
// equals epsilon and epsilon equals twice itself, yet 0 differs from that double.
inline bool real_eq(double a, double b) { return std::fabs(a - b) <= Real::epsilon; }

inline bool operator==(Real a, Real b) { return real_eq(a.v, b.v); }
inline bool operator!=(Real a, Real b) { return !real_eq(a.v, b.v); }
// Less by more than the tolerance: at 0.00001, 0.999995 < 1 is false. For finite values exactly
// one of <, == and > holds.
inline bool operator<(Real a, Real b) { return a.v < b.v && !real_eq(a.v, b.v); }
inline bool operator>(Real a, Real b) { return a.v > b.v && !real_eq(a.v, b.v); }
inline bool operator<=(Real a, Real b) { return !(a > b); }
inline bool operator>=(Real a, Real b) { return !(a < b); }

// Without exact matches for built-in numbers, r + 1 would be ambiguous: r converts to double and 1
// converts to Real, neither being the better choice.
template <class T>
concept Arith = std::is_arithmetic_v<T>;
// Arithmetic stays Real, so that a sum compared later still uses the tolerance.
inline Real operator+(Real a, Real b) { return Real(a.v + b.v); }
inline Real operator-(Real a, Real b) { return Real(a.v - b.v); }
inline Real operator*(Real a, Real b) { return Real(a.v * b.v); }
inline Real operator/(Real a, Real b) { return Real(a.v / b.v); }
template <Arith T> Real operator+(Real a, T b) { return Real(a.v + double(b)); }
template <Arith T> Real operator-(Real a, T b) { return Real(a.v - double(b)); }
template <Arith T> Real operator*(Real a, T b) { return Real(a.v * double(b)); }
template <Arith T> Real operator/(Real a, T b) { return Real(a.v / double(b)); }
template <Arith T> Real operator+(T a, Real b) { return Real(double(a) + b.v); }
template <Arith T> Real operator-(T a, Real b) { return Real(double(a) - b.v); }
template <Arith T> Real operator*(T a, Real b) { return Real(double(a) * b.v); }
template <Arith T> Real operator/(T a, Real b) { return Real(double(a) / b.v); }

template <Arith T> bool operator==(Real a, T b) { return a == Real(double(b)); }
template <Arith T> bool operator!=(Real a, T b) { return a != Real(double(b)); }
template <Arith T> bool operator<(Real a, T b) { return a < Real(double(b)); }
template <Arith T> bool operator>(Real a, T b) { return a > Real(double(b)); }
template <Arith T> bool operator<=(Real a, T b) { return a <= Real(double(b)); }
template <Arith T> bool operator>=(Real a, T b) { return a >= Real(double(b)); }
template <Arith T> bool operator==(T a, Real b) { return Real(double(a)) == b; }
template <Arith T> bool operator!=(T a, Real b) { return Real(double(a)) != b; }
template <Arith T> bool operator<(T a, Real b) { return Real(double(a)) < b; }
template <Arith T> bool operator>(T a, Real b) { return Real(double(a)) > b; }
template <Arith T> bool operator<=(T a, Real b) { return Real(double(a)) <= b; }
template <Arith T> bool operator>=(T a, Real b) { return Real(double(a)) >= b; }

}  // namespace nyla
