// SPDX-License-Identifier: MIT

#include "cli/options.h"

#include "cli/decimal.h"
#include "cli/level_options.h"
#include "cli/shape_options.h"
#include "cli/world_options.h"
#include "core/failures.h"
#include "core/to_integer.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gridora::cli {
namespace {

// Turns the command line into Options in two stages. parseOptions walks the arguments once, from
// left to right, finds each option in the kOptions table and lets that row's function store the
// value in a Given, while the arguments that are not options are kept as typed. resolved then
// settles what depends on more than one option: the format, the output, the scale, the numbers and
// the world. A broken rule ends in a UsageError at either stage, but with help or version the
// checks of the second are left out.
std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

std::string formatNames()
{
    std::string names;
    for (const FormatInfo& format : formats()) {
        names += names.empty() ? "" : ", ";
        names += format.name;
    }
    return names;
}

// The command line as read, before the defaults.
struct Given {
    Options options;
    // Optional, as is scale, so that resolved can tell an option that was not given from one given
    // with its default value.
    std::optional<std::string> output;
    std::optional<std::uint32_t> scale;
    // Views into the caller's arguments, converted only in resolved, so that a bad number does not
    // stop --help.
    std::vector<std::string_view> numbers; // as typed
    WorldGiven world;
};

// One row of the option table. set is a plain function pointer, so a lambda used for it cannot
// capture anything; what it changes has to be reached through given.
struct OptionName {
    char shortName; // '\0' where there is none
    std::string_view longName;
    bool takesValue;
    // What the option sets, from its value ("" where it takes none).
    void (*set)(Given& given, std::string_view value);
};

void setSeed(Given& given, std::string_view value)
{
    // The limit is the type's own highest value, so 4294967296 is already refused by from_chars as
    // out of range.
    const std::optional<std::uint32_t> seed = decimal(value, 0xFFFFFFFFU);
    if (!seed) {
        throw UsageError("invalid seed " + quoted(value) + ": a whole number from 0 to 4294967295");
    }
    given.options.map.seed = *seed;
}

void setSkip(Given& given, std::string_view value)
{
    const std::optional<std::uint64_t> skip = decimal(value, kMaxSkip);
    if (!skip) {
        throw UsageError("invalid skip " + quoted(value) + ": a whole number from 0 to " +
                         std::to_string(kMaxSkip));
    }
    given.options.map.skip = *skip;
    // Noted apart from the number, so that --skip 0 still counts as given when the world options
    // are resolved.
    given.world.skip = true;
}

void setFormat(Given& given, std::string_view value)
{
    given.options.format = findFormat(value);
    if (given.options.format == nullptr) {
        throw UsageError("invalid format " + quoted(value) + ": one of " + formatNames());
    }
}

void setOutput(Given& given, std::string_view value)
{
    // An empty name can come from "--output=" or from an empty argument after -o.
    if (value.empty()) {
        throw UsageError("the output file name is empty");
    }
    given.output = std::string(value);
}

void setScale(Given& given, std::string_view value)
{
    given.scale = decimal(value, kMaxScale);
    // decimal checks only the upper limit, so 0 is refused here.
    if (!given.scale || *given.scale == 0) {
        throw UsageError("invalid scale " + quoted(value) + ": a whole number from 1 to " +
                         std::to_string(kMaxScale));
    }
}

// shortOption and longOption both search this table, so a row is all the parser needs for a new
// option; the help text is kept by hand. The functions run in the order of the command line, so
// for an option that stores a single value the last one wins: --progress --no-progress hides the
// progress.
constexpr std::array kOptions{
    OptionName{'s', "seed", true, setSeed},
    OptionName{'\0', "skip", true, setSkip},
    OptionName{'f', "format", true, setFormat},
    OptionName{'o', "output", true, setOutput},
    OptionName{'\0', "scale", true, setScale},
    OptionName{
        '\0', "progress", false,
        [](Given& given, std::string_view) { given.options.progress = ProgressMode::Shown; }},
    OptionName{
        '\0', "no-progress", false,
        [](Given& given, std::string_view) { given.options.progress = ProgressMode::Hidden; }},
    // The map's shape.
    OptionName{'\0', "weights", true,
               [](Given& given, std::string_view value) {
                   given.options.map.weights = parseWeights(value);
               }},
    OptionName{'\0', "regions", true,
               [](Given& given, std::string_view value) {
                   given.options.map.regions = parseRegionSize(value);
               }},
    OptionName{'\0', "smooth", true,
               [](Given& given, std::string_view value) {
                   given.options.map.smooth = parseSmoothPasses(value);
               }},
    // The level.
    OptionName{'\0', "floor", true,
               [](Given& given, std::string_view value) { parseFloor(value, given.options.map); }},
    OptionName{'\0', "border", true,
               [](Given& given, std::string_view value) { parseBorder(value, given.options.map); }},
    OptionName{'\0', "connect", false,
               [](Given& given, std::string_view) { given.options.map.connect = true; }},
    OptionName{'\0', "fill", true,
               [](Given& given, std::string_view value) { parseFill(value, given.options.map); }},
    OptionName{'\0', "rooms", true,
               [](Given& given, std::string_view value) { parseRooms(value, given.options.map); }},
    OptionName{'\0', "start-exit", false,
               [](Given& given, std::string_view) { given.options.map.startExit = true; }},
    // A window of the world.
    OptionName{'\0', "world", false,
               [](Given& given, std::string_view) { given.world.world = true; }},
    OptionName{'\0', "terrain", false,
               [](Given& given, std::string_view) { given.world.terrain = true; }},
    OptionName{'\0', "island", false,
               [](Given& given, std::string_view) { given.world.island = true; }},
    OptionName{'\0', "at", true,
               [](Given& given, std::string_view value) { given.world.at = value; }},
    OptionName{'\0', "chunks", true,
               [](Given& given, std::string_view value) {
                   given.world.chunkSize = parseChunkSize(value);
               }},
    OptionName{
        '\0', "threads", true,
        [](Given& given, std::string_view value) { given.world.threads = parseThreads(value); }},
    OptionName{'h', "help", false,
               [](Given& given, std::string_view) { given.options.help = true; }},
    OptionName{'\0', "version", false,
               [](Given& given, std::string_view) { given.options.version = true; }},
};

// ASCII letters only, whatever the locale; a byte of a longer UTF-8 sequence is not a letter.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Windows' own ways to ask a program for its help, in any case there as its
// options are; "/?" and "-?" ask on every platform, where no number is so
// written.
bool asksForHelp(std::string_view argument)
{
    if (argument == "/?" || argument == "-?") {
        return true;
    }
#ifdef _WIN32
    // Setting bit 0x20 makes an ASCII capital small: 'H', 0x48, becomes 'h', 0x68. The test for a
    // letter comes first, since the bit would also turn the control character 0x0F into '/'.
    const auto sameLetters = [&](std::string_view name) {
        return std::ranges::equal(argument, name, [](char given, char wanted) {
            return given == wanted || (isLetter(given) && (given | 0x20) == wanted);
        });
    };
    return sameLetters("/h") || sameLetters("/help");
#else
    return false;
#endif
}

const OptionName* shortOption(char name)
{
    // Rows without a short name hold '\0' and are passed over, so that they can never match.
    for (const OptionName& option : kOptions) {
        if (option.shortName != '\0' && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

const OptionName* longOption(std::string_view name)
{
    // Only the full name matches: there are no abbreviations, and case counts.
    for (const OptionName& option : kOptions) {
        if (option.longName == name) {
            return &option;
        }
    }
    return nullptr;
}

bool isNumber(std::string_view text)
{
    try {
        // Asks the same conversion that convertNumbers uses later, so the two cannot disagree on
        // what a number is.
        static_cast<void>(toInteger(text));
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

// "-v" and "-quiet" are meant as options; "-5x" and "- 5" as numbers.
bool isUnknownOption(std::string_view argument)
{
    // With a digit or a space after the '-', the argument is left to convertNumbers, whose error
    // names the number concerned.
    return argument.size() >= 2 && argument[0] == '-' && isLetter(argument[1]) &&
           !isNumber(argument);
}

// "LENGTH", "LENGTH and TILES", "WIDTH, LENGTH and TILES".
std::string namesFrom(std::size_t first)
{
    std::string names;
    for (std::size_t i = first; i < kNumberNames.size(); ++i) {
        const bool last = i + 1 == kNumberNames.size();
        names += i == first ? "" : last ? " and " : ", ";
        names += kNumberNames[i];
    }
    return names;
}

// WIDTH LENGTH TILES in that order, so that the first bad one is named.
void convertNumbers(std::span<const std::string_view> numbers, Options& options)
{
    // The count of numbers given is also the index of the first missing name: with one number, the
    // message names LENGTH and TILES.
    if (numbers.size() < kNumberNames.size()) {
        throw UsageError("missing " + namesFrom(numbers.size()));
    }
    if (numbers.size() > kNumberNames.size()) {
        throw UsageError("extra argument " + quoted(numbers[kNumberNames.size()]) + " after " +
                         namesFrom(0));
    }
    // In the order of kNumberNames, as both are read with the same index. The two checks above
    // keep that index in range.
    std::int32_t* const targets[] = {&options.map.width, &options.map.length, &options.map.tiles};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        try {
            *targets[i] = toInteger(numbers[i]);
        } catch (const ConversionError& error) {
            throw UsageError(std::string(kNumberNames[i]) + ": " + error.message());
        }
    }
}

// The defaults, and the checks that need the format as well as the options.
Options resolved(Given given)
{
    // Only the options are moved out; the other members of given are still read below.
    Options options = std::move(given.options);
    if (options.format == nullptr) {
        // Without -f the output name decides, and without either the first entry of formats() is
        // the default.
        options.format = given.output ? &formatForFile(*given.output) : &formats().front();
    }
    const FormatInfo& format = *options.format;
    // Help and version are answered without writing a map, so a combination that would be refused
    // for one does not stop them.
    if (!options.help && !options.version) {
        if (given.scale && !format.takesScale) {
            throw UsageError("--scale is for the png format only, not " + std::string(format.name));
        }
        if (given.output && *given.output == kStandardOutputPath && !format.takesStream) {
            throw UsageError(
                std::string(format.name) +
                " needs a file: its tileset is written beside it, so -o - will not do");
        }
    }
    // The default name belongs to the format, so the format has to be settled before this.
    options.output = given.output.value_or(std::string(format.defaultOutput));
    options.scale = given.scale.value_or(1);
    if (!options.help && !options.version) {
        convertNumbers(given.numbers, options);
        // Comes after the numbers, so that the world's rules see the map's converted size.
        resolveWorld(given.world, options);
    }
    return options;
}

} // namespace

// The order of the tests matters: forms of help first, then long and short options, then the check
// for an unknown one, and what remains is a number. Help does not end the loop, so a mistake in a
// later argument is still reported.
Options parseOptions(std::span<const std::string_view> arguments)
{
    Given given;
    std::vector<std::string_view>& numbers = given.numbers;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // What follows is taken as numbers even if it looks like an option. A "--" right after an
        // option that needs a value never gets here: it is that value, as in -o --.
        if (argument == "--") {
            numbers.insert(numbers.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           arguments.end());
            break;
        }
        // Moves i on, so that the loop does not read the value again as an argument. The value may
        // begin with '-', which is what lets "-o -" name standard output.
        const auto takeValue = [&]() -> std::string_view {
            if (i + 1 >= arguments.size()) {
                throw UsageError("option " + quoted(argument) + " needs a value");
            }
            return arguments[++i];
        };
        if (asksForHelp(argument)) {
            given.options.help = true;
            continue;
        }
        // The letter is required so that "--5" is not looked up as an option but goes on to the
        // numbers.
        if (argument.size() > 2 && argument.starts_with("--") && isLetter(argument[2])) {
            const std::size_t equals = argument.find('=');
            // For "--seed=5" the '=' is at 6, and 6 - 2 = 4 characters give "seed". Without a '='
            // the count is still huge, and substr stops at the end of the text.
            const std::string_view name = argument.substr(2, equals - 2);
            const OptionName* option = longOption(name);
            if (option == nullptr) {
                throw UsageError("unknown option " + quoted(argument));
            }
            if (equals != std::string_view::npos) {
                // Even an empty value is refused, as in "--help=".
                if (!option->takesValue) {
                    throw UsageError("option '--" + std::string(name) + "' takes no value");
                }
                option->set(given, argument.substr(equals + 1));
            } else {
                option->set(given, option->takesValue ? takeValue() : "");
            }
            continue;
        }
        if (argument.size() >= 2 && argument[0] == '-' && shortOption(argument[1]) != nullptr) {
            const OptionName* option = shortOption(argument[1]);
            if (option->takesValue) {
                // "-s5" and "-s 5" both give "5". A '=' is not skipped here, so "-s=5" passes on
                // "=5", which is refused as a seed.
                option->set(given, argument.size() > 2 ? argument.substr(2) : takeValue());
            } else if (argument.size() == 2) {
                option->set(given, "");
            } else {
                // Short options cannot be joined: "-hs" ends here, although both letters are
                // known.
                throw UsageError("option '-" + std::string(1, argument[1]) + "' takes no value");
            }
            continue;
        }
        if (isUnknownOption(argument)) {
            throw UsageError("unknown option " + quoted(argument));
        }
        numbers.push_back(argument);
    }
    return resolved(std::move(given));
}

} // namespace gridora::cli
