#pragma once

#include "Failure.h"

#include <ortiva/StandardFilters.h>

#include <optional>
#include <variant>

struct FrameSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
};

/// The command line. A setting that it does not give stays as the preset or the source has it.
struct Options
{
    std::u16string source;
    std::u16string output;
    Ortiva::TickTime in;
    Ortiva::TickTime out = tzamediatypes::kTime_Max;
    std::optional<FrameSize> size;
    std::optional<Ortiva::ParamRect> crop;
    std::optional<Ortiva::CropType> cropType;
    std::optional<double> blur;
    std::optional<std::uint32_t> xmp;
    std::optional<std::u16string> preset;
    std::optional<std::u16string> savePreset;
    std::optional<std::u16string> cuePoints;
    bool devicePreview = false;
};

/// Answers an exit code in place of options after it has printed the help or a usage error.
std::variant<Options, ExitCode> ParseOptions(int inCount, char** inArguments);
