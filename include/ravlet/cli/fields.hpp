#pragma once

#include <string_view>

namespace ravlet::cli {

/// One field of a record: the id of the argument that fills it and where it lives.
template <class Record, class Member>
struct Field {
  using type = Member;
  std::string_view id;
  Member Record::*member;
};

/// Describes a field, deducing its types from the member pointer.
template <class Record, class Member>
constexpr Field<Record, Member> field(std::string_view id, Member Record::*member) noexcept {
  return {id, member};
}

} // namespace ravlet::cli
