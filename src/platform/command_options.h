#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// One option the command line knows: its long name (without "--"), its letter and
// whether it takes a value.
struct OptionSpec {
    std::string_view name;
    char letter;
    bool takesValue;
};

// One option met, by the index of its spec, with its value.
struct OptionMet {
    size_t spec;
    std::string value;
};

struct ParsedOptions {
    std::vector<OptionMet> options;      // in the order given
    std::vector<std::string> operands;   // in the order given
    std::optional<std::string> refusal;  // why the arguments cannot be read
};

// Reads the arguments after the program's name as the host's getopt_long reads them:
// a long option by its name or any unambiguous abbreviation, its value after "=" or
// apart; letters alone or run together ("-rs"), a value after its letter or apart;
// operands between options; "--" ends the options. A refusal is worded as
// getopt_long's own messages ("unrecognized option '--bogus'"), without the
// program's name. Touches nothing but its arguments.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments,
                           std::span<const OptionSpec> specs);

}  // namespace velmo
