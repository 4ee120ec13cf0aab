// SPDX-License-Identifier: MIT

#include "cli/options.h"

#include "generator/map_formats.h"

#include <array>
#include <charconv>

namespace gridora::cli {
namespace {

struct OptionName {
    char shortName; // '\0' where there is none
    std::string_view longName;
    bool takesValue;
};

constexpr std::array kOptions{
    OptionName{'s', "seed", true},       OptionName{'f', "format", true},
    OptionName{'o', "output", true},     OptionName{'\0', "scale", true},
    OptionName{'\0', "progress", false}, OptionName{'\0', "no-progress", false},
    OptionName{'h', "help", false},      OptionName{'\0', "version", false},
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

const OptionName* shortOption(char name)
{
    for (const OptionName& option : kOptions) {
        if (option.shortName != '\0' && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionName* longOption(std::string_view name)
{
    for (const OptionName& option : kOptions) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

// A whole decimal number from 0 to limit, digits only.
std::optional<std::uint32_t> decimal(std::string_view text, std::uint32_t limit)
{
    std::uint32_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > limit) {
        return std::nullopt;
    }
    return value;
}

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string formatNames()
{
    std::string names;
    for (const MapFormat* format : mapFormats()) {
        names += names.empty() ? "" : ", ";
        names += format->name;
    }
    return names;
}

void apply(Options& options, const OptionName& option, std::string_view value)
{
    const std::string_view name = option.longName;
    if (name == "seed") {
        options.seed = decimal(value, 0xFFFFFFFFU);
        if (!options.seed) {
            throw UsageError("invalid seed " + quoted(value) +
                             ": a whole number from 0 to 4294967295");
        }
    } else if (name == "format") {
        options.format = findMapFormat(value);
        if (options.format == nullptr) {
            throw UsageError("invalid format " + quoted(value) + ": one of " + formatNames());
        }
    } else if (name == "output") {
        if (value.empty()) {
            throw UsageError("the output file name is empty");
        }
        options.output = std::string(value);
    } else if (name == "scale") {
        options.scale = decimal(value, kMaxScale);
        if (!options.scale || *options.scale == 0) {
            throw UsageError("invalid scale " + quoted(value) + ": a whole number from 1 to " +
                             std::to_string(kMaxScale));
        }
    } else if (name == "progress") {
        options.progress = ProgressMode::Shown;
    } else if (name == "no-progress") {
        options.progress = ProgressMode::Hidden;
    } else if (name == "help") {
        options.help = true;
    } else if (name == "version") {
        options.version = true;
    }
}

} // namespace

Options parseOptions(std::span<const std::string_view> arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            options.numbers.insert(options.numbers.end(),
                                   arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   arguments.end());
            break;
        }
        const auto takeValue = [&]() -> std::string_view {
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + quoted(argument) + " needs a value");
            }
            return arguments[++i];
        };
        if (argument.size() > 2 && argument.starts_with("--") && isLetter(argument[2])) {
            const std::size_t equals = argument.find('=');
            const std::string_view name = argument.substr(2, equals - 2);
            const OptionName* option = longOption(name);
            if (option == nullptr) {
                throw UsageError("unknown option " + quoted(argument));
            }
            if (equals != std::string_view::npos) {
                if (!option->takesValue) {
                    throw UsageError("option '--" + std::string(name) + "' takes no value");
                }
                apply(options, *option, argument.substr(equals + 1));
            } else {
                apply(options, *option, option->takesValue ? takeValue() : "");
            }
            continue;
        }
        if (argument.size() >= 2 && argument[0] == '-' && shortOption(argument[1]) != nullptr) {
            const OptionName* option = shortOption(argument[1]);
            if (option->takesValue) {
                apply(options, *option, argument.size() > 2 ? argument.substr(2) : takeValue());
            } else if (argument.size() == 2) {
                apply(options, *option, "");
            } else {
                throw UsageError("option '-" + std::string(1, argument[1]) + "' takes no value");
            }
            continue;
        }
        options.numbers.push_back(argument);
    }
    return options;
}

} // namespace gridora::cli
