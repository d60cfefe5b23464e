/*
 * Turns the command line into an Options value or an exit code. Each valued option is registered
 * with a reader that answers an optional value, and the option's callback stores that value or
 * raises a validation error when there is none. Once parsing is done, a check that spans two
 * options runs. Errors from both stages reach one handler, where CLI11 prints the text and the
 * exit code is chosen.
 */
#include "Options.h"

#include <CLI/CLI.hpp>

using Ortiva::TickTime;
using tzacore::utility::StringToNumber;
using tzacore::utility::UTF8to16;

namespace {

/// Reads an option's text; nothing when it is not valid.
template <class Value>
using Reader = std::optional<Value> (*)(const std::string&);

// Both bounds are inclusive. A NaN fails the comparisons, so it is refused like a number out of
// range.
template <class Number>
std::optional<Number> ReadNumber(const std::string& inText, Number inLowest, Number inHighest)
{
    const auto number = StringToNumber<Number>(inText);
    return number && *number >= inLowest && *number <= inHighest ? number : std::nullopt;
}

/// Empty unless each of them is a number of pixels, inLowest or more.
std::vector<std::int32_t> ReadPixels(const std::string& inText, char inSeparator, std::int32_t inLowest)
{
    std::vector<std::int32_t> numbers;
    // The added separator keeps an empty last piece visible. "1,2,3,4," becomes "1,2,3,4,," and
    // yields a fifth, empty piece for ReadNumber to judge, where getline alone would stop after
    // four.
    std::istringstream texts(inText + inSeparator);
    for (std::string text; std::getline(texts, text, inSeparator);) {
        const auto number = ReadNumber(text, inLowest, INT32_MAX);
        // One bad piece discards the numbers read so far, so the caller sees a count of 0, which
        // fits neither a size nor a crop.
        if (!number)
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<std::u16string> ReadPath(const std::string& inText)
{
    return inText.empty() ? std::nullopt : std::optional(UTF8to16(inText));
}

std::optional<TickTime> ReadSeconds(const std::string& inText)
{
    // The upper bound is the same kTime_Max that Options.out holds when --out is not given.
    const auto seconds = ReadNumber(inText, 0.0, tzamediatypes::kTime_Max.ToSeconds());
    return seconds ? std::optional(TickTime::SecondsToTime(*seconds)) : std::nullopt;
}

std::optional<FrameSize> ReadSize(const std::string& inText)
{
    // "1920x1080" gives two sides. "1920" gives one and "1x2x3" three, so both are refused, and so
    // is a side of 0.
    const auto sides = ReadPixels(inText, 'x', /*inLowest=*/1);
    return sides.size() == 2 ? std::optional(FrameSize{sides[0], sides[1]}) : std::nullopt;
}

std::optional<Ortiva::ParamRect> ReadCrop(const std::string& inText)
{
    // Zero is allowed because an edge may stay uncut: "0,60,0,60" cuts only the top and the
    // bottom.
    const auto edges = ReadPixels(inText, ',', /*inLowest=*/0);
    if (edges.size() != 4)
        return std::nullopt;
    return Ortiva::ParamRect{edges[0], edges[1], edges[2], edges[3]};
}

std::optional<Ortiva::CropType> ReadCropType(const std::string& inText)
{
    // The range is checked before the cast, so no value beyond the three in the help text becomes
    // a CropType.
    const auto type = ReadNumber(inText, 0, 2);
    return type ? std::optional(static_cast<Ortiva::CropType>(*type)) : std::nullopt;
}

std::optional<double> ReadBlur(const std::string& inText)
{
    // Zero is a real amount, unlike a missing option: SetBlur then turns the blur group off.
    return ReadNumber(inText, 0.0, 50.0);
}

/// The four bits of the XMP export options.
std::optional<std::uint32_t> ReadWord(const std::string& inText)
{
    // The sum 1 + 2 + 4 + 8, so each number up to it is one combination. For example, 10 is 2 + 8:
    // embed and keep markers.
    constexpr std::uint32_t kAllOptions = 15;
    return ReadNumber<std::uint32_t>(inText, 0, kAllOptions);
}

// Field and Value are separate so that one reader can fill a plain field or an optional one, as
// ReadPath does for source and preset.
template <class Field, class Value>
CLI::Option* AddOption(CLI::App& ioApp, const std::string& inName, const std::string& inForm, Field& outField,
                       Reader<Value> inRead, const std::string& inHelp)
{
    // The callback runs during app.parse, after this function has returned, so it holds its own
    // copies of the strings. Only the field is held by reference, and it must outlive the parsing.
    const auto store = [=, &outField](const std::string& inText) {
        const std::optional<Value> value = inRead(inText);
        if (!value)
            throw CLI::ValidationError(inName, "\"" + inText + "\" is not a valid " + inForm);
        outField = *value;
    };
    return ioApp.add_option_function<std::string>(inName, store, inHelp)->type_name(inForm);
}

void Describe(CLI::App& ioApp, Options& outOptions)
{
    // Names without dashes are positional in CLI11 and are filled in the order of registration, so
    // SOURCE must be added before OUTPUT.
    AddOption(ioApp, "SOURCE", "FILE", outOptions.source, ReadPath, "A media file, or Synthetic:Bars:SECONDS")
        ->required();
    AddOption(ioApp, "OUTPUT", "FILE", outOptions.output, ReadPath,
              "Its extension picks the format: .mp4 .3gp .f4v .mov .wav .tif")
        ->required();
    AddOption(ioApp, "--in", "SECONDS", outOptions.in, ReadSeconds, "Where in the source to start");
    AddOption(ioApp, "--out", "SECONDS", outOptions.out, ReadSeconds, "Where in the source to stop");
    AddOption(ioApp, "--size", "WxH", outOptions.size, ReadSize,
              "The output's frame size, in pixels of the source's aspect");
    AddOption(ioApp, "--crop", "L,T,R,B", outOptions.crop, ReadCrop, "Source pixels to cut from each edge");
    AddOption(ioApp, "--crop-type", "0|1|2", outOptions.cropType, ReadCropType,
              "0 scales to fit, 1 leaves black borders, 2 changes the frame size");
    AddOption(ioApp, "--blur", "AMOUNT", outOptions.blur, ReadBlur, "Gaussian blur, from 0 to 50");
    AddOption(ioApp, "--preset", "FILE", outOptions.preset, ReadPath,
              "A preset to apply before the other options");
    AddOption(ioApp, "--save-preset", "FILE", outOptions.savePreset, ReadPath, "Saves the job's settings");
    AddOption(ioApp, "--xmp", "WORD", outOptions.xmp, ReadWord,
              "The sum of 1 sidecar, 2 embed, 4 drop ingredients, 8 keep markers: 0 to 15 (10)");
    AddOption(ioApp, "--cue-points", "FILE", outOptions.cuePoints, ReadPath,
              "A cue point file, in the source's time, to carry into the XMP");
    ioApp.add_flag("--device-preview", outOptions.devicePreview,
                   "Hands an .mp4 or .3gp output to the device-preview application");
}

void CheckTogether(const Options& inOptions)
{
    // Equal times are refused too, as the range would be empty. With "--in 5" alone, out is still
    // kTime_Max and the check passes.
    if (inOptions.out <= inOptions.in)
        throw CLI::ValidationError("--out", "must be later than --in");
}

} // namespace

std::variant<Options, ExitCode> ParseOptions(int inCount, char** inArguments)
{
    Options options;
    CLI::App app("Encodes one source with the Ortiva library.", "ortiva-encode");
    Describe(app, options);
    try {
        app.parse(inCount, inArguments);
        // This waits until both times are stored, whatever their order on the command line, and
        // stays inside the try because its ValidationError is a ParseError as well.
        CheckTogether(options);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError. CLI11's exit prints the text and
        // answers 0 for it, which becomes kExitDone.
        return app.exit(error) == 0 ? kExitDone : kExitUsage;
    }
    return options;
}
