#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// A family of subcommands: one record of several, chosen by the subcommand given. It is a tagged
// union like std::variant, built for hundreds of alternatives: every operation is one function
// whose body expands the alternatives once, so the compiler's work grows with their number, where
// a std::variant's recursive storage and visit tables grow with its square. Nothing in it needs a
// table of pointers either, so a position-independent program applies no relocation for it at
// start-up.
namespace ravlet::cmdline {

/// Alternative I of a family, as the tables built over a family's alternatives receive it.
template <std::size_t I, class T>
struct AlternativeAt {
  static constexpr std::size_t value = I;
  using type = T;
};

namespace detail {
// A record's position, found by the compiler's deduction against one base per record: asking it
// for each record costs a lookup, where a fold over the records for each would cost the square
// of their number in instantiations.
template <std::size_t I, class T>
struct IndexedRecord {};
template <class Indices, class... Records>
struct FamilyIndex;
template <std::size_t... I, class... Records>
struct FamilyIndex<std::index_sequence<I...>, Records...> : IndexedRecord<I, Records>... {};

template <class T, std::size_t I>
consteval std::size_t index_in(const IndexedRecord<I, T>*) {
  return I;
}

// The record at position I, found the same way; only ever named, never called.
template <std::size_t I, class T>
std::type_identity<T> record_at(const IndexedRecord<I, T>*);
} // namespace detail

/// Holds one of `Records`, the first by default. A tool's family derives from it, so that its
/// name stays short in the compiler's messages:
/// `struct Commands : cmdline::Family<Add, List> { using Family::Family; };`.
template <class... Records>
class Family {
  static_assert(sizeof...(Records) > 0, "a family holds at least one record");
  static_assert((std::is_nothrow_move_constructible_v<Records> && ...),
                "a family's records move without throwing (their members do)");
  using Index = detail::FamilyIndex<std::index_sequence_for<Records...>, Records...>;

public:
  /// How many records the family holds.
  static constexpr std::size_t kSize = sizeof...(Records);

  /// Is T one of the family's records?
  template <class T>
  static constexpr bool kHolds = requires {
    detail::index_in<T>(static_cast<Index*>(nullptr));
  };

  /// T's position among the records; T must be one of them.
  template <class T>
  requires kHolds<T>
  static constexpr std::size_t kIndexOf = detail::index_in<T>(static_cast<Index*>(nullptr));

  /// The record at position I.
  template <std::size_t I>
  requires(I < kSize) using At =
      typename decltype(detail::record_at<I>(static_cast<Index*>(nullptr)))::type;

  /// The array of `make(AlternativeAt<I, Record>{})` over the records, in order.
  template <class Make>
  static constexpr auto map(Make make) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::array{make(AlternativeAt<I, Records>{})...};
    }
    (std::index_sequence_for<Records...>{});
  }

  Family() noexcept(std::is_nothrow_default_constructible_v<First>) { ::new (storage_) First(); }

  /// Holds `record`.
  template <class T>
  requires kHolds<std::remove_cvref_t<T>>
  Family(T&& record) // NOLINT(google-explicit-constructor): a record is one of its family
  noexcept(std::is_nothrow_constructible_v<std::remove_cvref_t<T>, T&&>)
      : index_(kIndexOf<std::remove_cvref_t<T>>) {
    ::new (storage_) std::remove_cvref_t<T>(std::forward<T>(record));
  }

  Family(const Family& other) : index_(other.index_) {
    with_held(other, [&]<class T>(const T& held) { ::new (storage_) T(held); });
  }

  Family(Family&& other) noexcept : index_(other.index_) {
    with_held(other, [&]<class T>(T& held) { ::new (storage_) T(std::move(held)); });
  }

  Family& operator=(const Family& other) {
    if (this != &other)
      *this = Family(other); // a copy that throws leaves this one as it was
    return *this;
  }

  Family& operator=(Family&& other) noexcept {
    if (this != &other) {
      destroy();
      index_ = other.index_;
      with_held(other, [&]<class T>(T& held) { ::new (storage_) T(std::move(held)); });
    }
    return *this;
  }

  ~Family() { destroy(); }

  /// The position of the record held, among Records.
  [[nodiscard]] std::size_t index() const noexcept { return index_; }

  /// Holds a T made of `args`, in place of what was held, and returns it.
  template <class T, class... Args>
  requires kHolds<T> T& emplace(Args&&... args) {
    if constexpr (std::is_nothrow_constructible_v<T, Args&&...>) {
      destroy();
      index_ = kIndexOf<T>;
      return *::new (storage_) T(std::forward<Args>(args)...);
    } else {
      T made(std::forward<Args>(args)...); // made first: a throw leaves the record as it was
      destroy();
      index_ = kIndexOf<T>;
      return *::new (storage_) T(std::move(made));
    }
  }

  /// The T held, or null when another record is.
  template <class T>
  requires kHolds<T>
  [[nodiscard]] T* get_if() noexcept { return index_ == kIndexOf<T> ? at<T>() : nullptr; }
  template <class T>
  requires kHolds<T>
  [[nodiscard]] const T* get_if() const noexcept {
    return index_ == kIndexOf<T> ? at<T>() : nullptr;
  }

  /// Calls `visit` with the record held and returns what it returns, as std::visit does.
  template <class Visit>
  decltype(auto) visit(Visit&& visit) {
    return visit_as<Family&>(*this, visit);
  }
  template <class Visit>
  decltype(auto) visit(Visit&& visit) const {
    return visit_as<const Family&>(*this, visit);
  }

  friend bool operator==(const Family& a, const Family& b) {
    if (a.index_ != b.index_)
      return false;
    bool equal = false;
    with_held(a, [&]<class T>(const T& held) { equal = held == *b.template at<T>(); });
    return equal;
  }

private:
  template <class T, class...>
  struct Front {
    using type = T;
  };
  using First = typename Front<Records...>::type;

  template <class T>
  T* at() noexcept {
    return std::launder(reinterpret_cast<T*>(storage_));
  }
  template <class T>
  const T* at() const noexcept {
    return std::launder(reinterpret_cast<const T*>(storage_));
  }

  // Calls `act` with the record held, as its own type: one expansion over the records, which
  // the compiler turns into a jump on the index. Every operation that depends on the record
  // held goes through it.
  template <class Self, class Act>
  static void with_held(Self& self, Act&& act) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)((self.index_ == I && (act(*self.template at<Records>()), true)) || ...);
    }
    (std::index_sequence_for<Records...>{});
  }

  template <class Self, class Visit>
  static decltype(auto) visit_as(Self self, Visit& visit) {
    using Held =
        std::conditional_t<std::is_const_v<std::remove_reference_t<Self>>, const First&, First&>;
    using Result = decltype(std::declval<Visit&>()(std::declval<Held>()));
    if constexpr (std::is_void_v<Result>) {
      with_held(self, visit); // the visit itself, with no function between for each record
    } else if constexpr (std::is_reference_v<Result>) {
      std::remove_reference_t<Result>* result = nullptr;
      with_held(self, [&](auto& held) { result = &visit(held); });
      return static_cast<Result>(*result);
    } else {
      std::optional<Result> result;
      with_held(self, [&](auto& held) { result.emplace(visit(held)); });
      return Result(std::move(*result));
    }
  }

  void destroy() noexcept {
    auto destroy_held = []<class T>(T& held) noexcept {
      held.~T();
    };
    with_held(*this, destroy_held);
  }

  alignas(Records...) unsigned char storage_[std::max({sizeof(Records)...})];
  std::uint32_t index_ = 0;
};

namespace detail {
template <class... Records>
void family_base(const Family<Records...>&);
template <class... Records>
Family<Records...> family_type(const Family<Records...>&);
} // namespace detail

/// A set of subcommands: a type deriving from Family, with one record per subcommand.
template <class T>
concept SubcommandFamily = requires(const T& family) {
  detail::family_base(family);
};

/// The Family a tool's family derives from.
template <SubcommandFamily T>
using FamilyOf = decltype(detail::family_type(std::declval<const T&>()));

/// Calls `visit` with the record `family` holds, as std::visit does.
template <class Visit, class... Records>
decltype(auto) visit(Visit&& visit, Family<Records...>& family) {
  return family.visit(std::forward<Visit>(visit));
}
template <class Visit, class... Records>
decltype(auto) visit(Visit&& visit, const Family<Records...>& family) {
  return family.visit(std::forward<Visit>(visit));
}

/// The T `family` holds, or null, as std::get_if does.
template <class T, class... Records>
T* get_if(Family<Records...>* family) noexcept {
  return family != nullptr ? family->template get_if<T>() : nullptr;
}
template <class T, class... Records>
const T* get_if(const Family<Records...>* family) noexcept {
  return family != nullptr ? family->template get_if<T>() : nullptr;
}

/// The T `family` holds, as std::get does: holding another is the caller's fault, and throws
/// std::bad_variant_access.
template <class T, class... Records>
const T& get(const Family<Records...>& family) {
  if (const T* held = family.template get_if<T>())
    return *held;
  throw std::bad_variant_access();
}
template <class T, class... Records>
T& get(Family<Records...>& family) {
  if (T* held = family.template get_if<T>())
    return *held;
  throw std::bad_variant_access();
}

/// Does `family` hold a T?
template <class T, class... Records>
bool holds_alternative(const Family<Records...>& family) noexcept {
  return family.template get_if<T>() != nullptr;
}

} // namespace ravlet::cmdline
