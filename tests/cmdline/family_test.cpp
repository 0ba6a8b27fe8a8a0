// The tagged union that holds a family's chosen record: what it holds after each operation, that
// every record it made is destroyed exactly once, and that a copy or an emplace that throws
// leaves it as it was.

#include "ravlet/cmdline/record/family.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

using ravlet::cmdline::Family;

// Counts the objects alive, so that a leak or a double destruction shows as a wrong count.
int g_alive = 0;

struct Counted {
  Counted() noexcept { ++g_alive; }
  Counted(const Counted&) noexcept { ++g_alive; }
  Counted(Counted&&) noexcept { ++g_alive; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) = default;
  ~Counted() { --g_alive; }
};

struct Word {
  explicit Word(std::string words = {}) : text(std::move(words)) {}
  std::string text;
  Counted counted;
  bool operator==(const Word& other) const { return text == other.text; }
};

struct Number {
  explicit Number(long number = 0) : value(number) {}
  long value = 0;
  Counted counted;
  bool operator==(const Number& other) const { return value == other.value; }
};

// A record whose copy throws on demand.
bool g_copy_throws = false;
struct Fragile {
  Counted counted;
  Fragile() = default;
  Fragile(const Fragile& other) : counted(other.counted) {
    if (g_copy_throws)
      throw std::runtime_error("copy");
  }
  Fragile(Fragile&&) noexcept = default;
  bool operator==(const Fragile&) const { return true; }
};

struct Three : Family<Word, Number, Fragile> {
  using Family::Family;
};

class FamilyTest : public testing::Test {
protected:
  void SetUp() override {
    g_alive = 0;
    g_copy_throws = false;
  }
  void TearDown() override { EXPECT_EQ(g_alive, 0) << "a record was leaked or destroyed twice"; }
};

TEST_F(FamilyTest, HoldsTheFirstRecordByDefaultAndWhatItIsGiven) {
  const Three fresh;
  EXPECT_EQ(fresh.index(), 0U);
  ASSERT_NE(fresh.get_if<Word>(), nullptr);
  EXPECT_EQ(fresh.get_if<Number>(), nullptr);

  const Three number = Number(7);
  EXPECT_EQ(number.index(), 1U);
  EXPECT_TRUE(ravlet::cmdline::holds_alternative<Number>(number));
  EXPECT_EQ(ravlet::cmdline::get<Number>(number).value, 7);
  EXPECT_THROW((void)ravlet::cmdline::get<Word>(number), std::bad_variant_access);
  static_assert(Three::kSize == 3 && Three::kIndexOf<Fragile> == 2);
  static_assert(Three::kHolds<Word> && !Three::kHolds<std::string>);
  static_assert(!std::is_constructible_v<Three, std::string>, "only the family's records convert");
}

TEST_F(FamilyTest, CopiesMovesAndAssignsAcrossRecords) {
  Three a = Word("one");
  Three b = Number(2);
  Three copy = a;
  EXPECT_EQ(copy, a);
  EXPECT_NE(copy, b);

  copy = b; // another record: the word is destroyed, the number copied in
  EXPECT_EQ(copy.index(), 1U);
  EXPECT_EQ(copy, b);

  Three moved = std::move(a);
  EXPECT_EQ(ravlet::cmdline::get<Word>(moved).text, "one");
  moved = std::move(b);
  EXPECT_EQ(ravlet::cmdline::get<Number>(moved).value, 2);

  Number& emplaced = moved.emplace<Number>(Number(9));
  EXPECT_EQ(&emplaced, moved.get_if<Number>());
  moved.emplace<Word>();
  EXPECT_EQ(moved, Three(Word()));

  const Three& self = moved;
  moved = self; // assigning a family to itself keeps what it holds
  EXPECT_EQ(moved, Three(Word()));
}

TEST_F(FamilyTest, AFailedCopyOrEmplaceLeavesTheFamilyAsItWas) {
  const Three fragile = Fragile{};
  Three target = Word("kept");
  g_copy_throws = true;
  EXPECT_THROW(target = fragile, std::runtime_error);
  EXPECT_EQ(ravlet::cmdline::get<Word>(target).text, "kept");

  const Fragile source;
  EXPECT_THROW(target.emplace<Fragile>(source), std::runtime_error);
  EXPECT_EQ(ravlet::cmdline::get<Word>(target).text, "kept");
}

TEST_F(FamilyTest, VisitPassesTheRecordHeldAndReturnsWhatTheVisitReturns) {
  Three number = Number(41);
  const auto describe = []<class Record>(const Record& record) -> std::string {
    if constexpr (std::is_same_v<Record, Number>)
      return "number " + std::to_string(record.value);
    else
      return "other";
  };
  EXPECT_EQ(ravlet::cmdline::visit(describe, std::as_const(number)), "number 41");

  // A visit that returns a reference hands back the record's own member.
  long dummy = 0;
  long& value = number.visit([&]<class Record>(Record& record) -> long& {
    if constexpr (std::is_same_v<Record, Number>)
      return record.value;
    else
      return dummy;
  });
  value = 42;
  EXPECT_EQ(ravlet::cmdline::get<Number>(number).value, 42);

  int visits = 0;
  number.visit([&](auto&) { ++visits; });
  EXPECT_EQ(visits, 1);
}

} // namespace
