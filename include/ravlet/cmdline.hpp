#pragma once

// Everything a tool needs to declare its commands as records and run them: the record API
// (fields, families, conversion, rendering, the argv writer), the parser and its errors, help,
// completion and the generated documents. The headers of each layer may also be included alone.

#include "ravlet/cmdline/completion/complete.hpp"
#include "ravlet/cmdline/documents/manpage.hpp"
#include "ravlet/cmdline/documents/reference.hpp"
#include "ravlet/cmdline/model/check.hpp"
#include "ravlet/cmdline/model/error.hpp"
#include "ravlet/cmdline/model/mismatch.hpp"
#include "ravlet/cmdline/model/rules.hpp"
#include "ravlet/cmdline/parse/parser.hpp"
#include "ravlet/cmdline/record/convert.hpp"
#include "ravlet/cmdline/record/enumerators.hpp"
#include "ravlet/cmdline/record/family.hpp"
#include "ravlet/cmdline/record/fields.hpp"
#include "ravlet/cmdline/record/grammar.hpp"
#include "ravlet/cmdline/record/render.hpp"
#include "ravlet/cmdline/record/to_argv.hpp"
#include "ravlet/cmdline/record/value_types.hpp"
#include "ravlet/cmdline/text/help.hpp"
