// Parses "ravlet whoami" with the installed library and prints the record: "Whoami".
#include <ravlet/cli/parse.hpp>
#include <ravlet/cli/render.hpp>

#include <cstdio>

int main() {
  const auto cli = ravlet::cli::parse_argv({"ravlet", "whoami"});
  if (!cli || !cli->command)
    return 1;
  std::puts(ravlet::cli::debug_string(*cli->command).c_str());
  return 0;
}
