/*
 * Registers each descriptor of the case table as a GoogleTest test of its own, so that a parse
 * case can be filtered and reported by name although no TEST macro declares it.
 */
#include "cli_parse/case_table.hpp"
#include "cli_parse/checks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using ravlet::cli_parse::CaseDescriptor;

// One case as GoogleTest runs it; a case that stops at a failed check has already reported.
class ParseCase : public testing::Test {
public:
  explicit ParseCase(void (*runner)()) : runner_(runner) {}
  void TestBody() override { ravlet::cli_parse::run_case(runner_); }

private:
  void (*runner_)();
};

void register_case(const CaseDescriptor& descriptor) {
  const std::string name(descriptor.name);
  const std::string file(descriptor.source_file);
  // The two nulls mean no type or value parameter. GoogleTest deletes the ParseCase that the
  // factory returns.
  testing::RegisterTest("CliParse",
                        name.c_str(),
                        nullptr,
                        nullptr,
                        file.c_str(),
                        static_cast<int>(descriptor.start_line),
                        [runner = descriptor.runner] { return new ParseCase(runner); });
}

} // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Registration has to be complete before RUN_ALL_TESTS starts.
  for (const CaseDescriptor& descriptor : ravlet::cli_parse::case_table())
    register_case(descriptor);
  return RUN_ALL_TESTS();
}
