#include "platform/command_options.h"

#include <getopt.h>

namespace velmo {

namespace {

// Long options answer with these values, letters with themselves.
constexpr int LongOptionBase = 256;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The long option an argument such as "--out=x" spells, without its value.
std::string_view LongName(std::string_view argument) {
    argument.remove_prefix(2);
    return argument.substr(0, argument.find('='));
}

// getopt_long answers an unknown and an ambiguous long option alike; they are told
// apart here so the message can list what was meant.
std::string LongOptionRefusal(std::string_view argument, std::span<const OptionSpec> specs) {
    const std::string_view typed = LongName(argument);
    std::string possibilities;
    int matches = 0;
    for (const OptionSpec& spec : specs)
        if (spec.name.starts_with(typed)) {
            possibilities += " '--" + std::string(spec.name) + "'";
            ++matches;
        }
    if (matches > 1)
        return "option " + Quoted("--" + std::string(typed)) +
               " is ambiguous; possibilities:" + possibilities;
    return "unrecognized option " + Quoted(argument);
}

std::string Refusal(int answer, std::string_view argument, std::span<const OptionSpec> specs) {
    const bool longOption = optopt == 0 || optopt >= LongOptionBase;
    if (!longOption) {
        const std::string letter = Quoted(std::string(1, static_cast<char>(optopt)));
        return answer == ':' ? "option requires an argument -- " + letter
                             : "invalid option -- " + letter;
    }
    if (optopt == 0)
        return LongOptionRefusal(argument, specs);
    const std::string name = "--" + std::string(specs[optopt - LongOptionBase].name);
    return answer == ':' ? "option " + Quoted(name) + " requires an argument"
                         : "option " + Quoted(name) + " doesn't allow an argument";
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> arguments,
                           std::span<const OptionSpec> specs) {
    // getopt_long works on a writable argv of its own, which it reorders.
    std::vector<std::string> texts{"velmo"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    std::string letters = ":";       // a missing value answers ':' rather than '?'
    std::vector<std::string> names;  // getopt_long wants them ended by a zero byte
    names.reserve(specs.size());
    for (const OptionSpec& spec : specs)
        names.emplace_back(spec.name);
    std::vector<option> longOptions;
    for (size_t i = 0; i < specs.size(); ++i) {
        letters += specs[i].letter;
        if (specs[i].takesValue)
            letters += ':';
        longOptions.push_back({names[i].c_str(),
                               specs[i].takesValue ? required_argument : no_argument, nullptr,
                               LongOptionBase + static_cast<int>(i)});
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    ParsedOptions parsed;
    const int count = static_cast<int>(texts.size());
    optind = 0;  // starts getopt afresh, also after an earlier reading
    opterr = 0;
    for (;;) {
        const int answer =
            getopt_long(count, argv.data(), letters.c_str(), longOptions.data(), nullptr);
        if (answer == -1)
            break;
        if (answer == '?' || answer == ':') {
            parsed.refusal = Refusal(answer, argv[optind - 1], specs);
            return parsed;
        }
        size_t spec = 0;
        if (answer >= LongOptionBase)
            spec = static_cast<size_t>(answer - LongOptionBase);
        else
            while (specs[spec].letter != answer)
                ++spec;
        parsed.options.push_back({spec, optarg != nullptr ? std::string(optarg) : std::string()});
    }
    for (int i = optind; i < count; ++i)
        parsed.operands.emplace_back(argv[i]);
    return parsed;
}

}  // namespace velmo
