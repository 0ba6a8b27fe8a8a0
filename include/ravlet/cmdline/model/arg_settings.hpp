#pragma once

// Every setting of an argument, once. Arg's members, the traits a record's field may state
// (FieldTraits), the packed rows a record's table takes in the program, and packing, measuring and
// unpacking those rows are each one expansion of this list: a new setting is one row here and the
// code that gives it its meaning.
//
// RAVLET_CMDLINE_ARG_SETTINGS(X) calls X(name, type, default, from, kept) for each setting, in the
// order of Arg's members, which designated initializers follow:
//   from  Descriptor  a record's field descriptor states it (its id, its help line)
//         Type        the type of a record's member decides it
//         Trait       a record's field may state it among its traits, copied as it is
//         Table       only a table written by hand sets it
//         FieldOnly   only a record's field states it, among its traits: no member of Arg, what it
//                     means lands in other settings
//   kept  Packed      in a packed row, a text as where it lies in the rows' block of characters
//         Apart       an address: beside the packed rows, so that they hold none
//         None        nowhere in a row (FieldOnly)
// A trait holds an optional aggregate as the aggregate, all zeros for none, so that braces state
// it (`.range = {1, 9}`).

// clang-format off
#define RAVLET_CMDLINE_ARG_SETTINGS(X)                                                             \
  /* names the argument in its command's matches; long name and value name derive from it */       \
  X(id,             std::string_view,                {},                  Descriptor, Packed)      \
  X(kind,           ArgKind,                         ArgKind::Positional, Type,       Packed)      \
  /* ignored for flags, which always hold ValueType::Flag */                                       \
  X(type,           ValueType,                       ValueType::Text,     Type,       Packed)      \
  X(required,       bool,                            false,               Type,       Packed)      \
  /* as typed on the command line */                                                               \
  X(default_value,  std::optional<std::string_view>, {},                  Trait,      Packed)      \
  /* the line help shows */                                                                        \
  X(help,           std::string_view,                {},                  Descriptor, Packed)      \
  /* options and flags: `-s` */                                                                    \
  X(short_name,     char,                            '\0',                Trait,      Packed)      \
  /* the id of another argument of the command; binds both ways */                                 \
  X(conflicts_with, std::string_view,                {},                  Trait,      Packed)      \
  /* one or more values, each occurrence appends */                                                \
  X(multiple,       bool,                            false,               Type,       Packed)      \
  /* positional lists: once one value is taken, every later word is another */                     \
  X(trailing,       bool,                            false,               Trait,      Packed)      \
  /* shown as <VALUE_NAME>; empty: the id in upper case */                                         \
  X(value_name,     std::string_view,                {},                  Trait,      Packed)      \
  /* options and flags; empty: the id with '-' for '_' */                                          \
  X(long_name,      std::string_view,                {},                  Table,      Packed)      \
  /* the choices or check the value's type adds; none: plain */                                    \
  X(rule,           const ValueRule*,                nullptr,             Type,       Apart)       \
  /* numbers: the values accepted, beyond the type's own */                                        \
  X(range,          std::optional<NumberRange>,      {},                  Trait,      Packed)      \
  /* a variable whose value stands in when none is given */                                        \
  X(env,            std::string_view,                {},                  Trait,      Packed)      \
  /* lists: at least one value is required */                                                      \
  X(one_or_more,    bool,                            false,               FieldOnly,  None)        \
  /* options and flags of the root: accepted at every level below it too */                        \
  X(global,         bool,                            false,               Trait,      Packed)      \
  /* file or directory names completion offers */                                                  \
  X(complete,       ValueHint,                       ValueHint::None,     Trait,      Packed)      \
  /* the words completion offers beside the choices */                                             \
  X(complete_with,  CompleteFn,                      nullptr,             Trait,      Apart)
// clang-format on

// What an expansion keeps of a row, by its columns: RAVLET_CMDLINE_IN_ARG_<from>(...) keeps its
// arguments for the members of Arg, _IN_TRAITS_ for the traits of a field, _COPIED_ for the members
// of Arg that a field's traits give as they are; RAVLET_CMDLINE_PACKED_<kept> for the members of a
// packed row and _APART_ for the addresses beside it.
#define RAVLET_CMDLINE_KEEP(...) __VA_ARGS__
#define RAVLET_CMDLINE_DROP(...)

#define RAVLET_CMDLINE_IN_ARG_Descriptor RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_IN_ARG_Type RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_IN_ARG_Trait RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_IN_ARG_Table RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_IN_ARG_FieldOnly RAVLET_CMDLINE_DROP

#define RAVLET_CMDLINE_IN_TRAITS_Descriptor RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_IN_TRAITS_Type RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_IN_TRAITS_Trait RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_IN_TRAITS_Table RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_IN_TRAITS_FieldOnly RAVLET_CMDLINE_KEEP

#define RAVLET_CMDLINE_COPIED_Descriptor RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_COPIED_Type RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_COPIED_Trait RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_COPIED_Table RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_COPIED_FieldOnly RAVLET_CMDLINE_DROP

#define RAVLET_CMDLINE_PACKED_Packed RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_PACKED_Apart RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_PACKED_None RAVLET_CMDLINE_DROP

#define RAVLET_CMDLINE_APART_Packed RAVLET_CMDLINE_DROP
#define RAVLET_CMDLINE_APART_Apart RAVLET_CMDLINE_KEEP
#define RAVLET_CMDLINE_APART_None RAVLET_CMDLINE_DROP
