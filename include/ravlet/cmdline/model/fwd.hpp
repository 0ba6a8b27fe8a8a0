#pragma once

// The engine's types that a program's records name in declarations only, so that a header of
// records need not pull in the parser.
namespace ravlet::cmdline {

class ArgMatches;
class Command;
class Error;

} // namespace ravlet::cmdline
