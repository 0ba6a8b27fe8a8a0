#include "app/wide_args.hpp"

#include "ravlet/cmdline/wtf8.hpp"

namespace ravlet::app {

std::vector<std::string> wide_args_to_wtf8(int argc, wchar_t** argv) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i)
    out.push_back(cmdline::wide_to_wtf8(argv[i]));
  return out;
}

} // namespace ravlet::app
