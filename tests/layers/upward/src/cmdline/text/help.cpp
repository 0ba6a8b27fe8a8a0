#include "cmdline/parse/word_reader.hpp"
#include "ravlet/cli/records.hpp"
