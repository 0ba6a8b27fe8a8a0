/*
 * Turns disagreements between a declared command line and the code reading it into exceptions:
 * each function gets its text from the messages namespace, then throws DefinitionMismatch, so
 * control never returns to the caller.
 */
#include "ravlet/cmdline/model/mismatch.hpp"

#include "ravlet/cmdline/text/messages.hpp"

namespace ravlet::cmdline {

void throw_unknown_id(std::string_view id) {
  throw DefinitionMismatch(messages::unknown_id(id));
}

void throw_wrong_type(std::string_view id, ValueType asked, ValueType declared) {
  throw DefinitionMismatch(messages::wrong_type(id, asked, declared));
}

void throw_unread_argument(std::string_view id) {
  throw DefinitionMismatch(messages::unread_argument(id));
}

void throw_unknown_subcommand(std::string_view name) {
  throw DefinitionMismatch(messages::unknown_subcommand(name));
}

} // namespace ravlet::cmdline
