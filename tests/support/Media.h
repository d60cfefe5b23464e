#pragma once

#include "support/Command.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <span>

/// Makes and judges media with the ffmpeg and ffprobe commands, independently of the code under test.
/// Everything here raises when its command fails.
namespace Testing {

/// Runs ffmpeg to write inName into the work folder. The options are separated by blanks:
///
///     MakeMedia("tone.wav", "-f lavfi -i sine=duration=1 -ac 2")
std::filesystem::path MakeMedia(const std::filesystem::path& inName, const std::string& inOptions);

struct MovieRecipe
{
    int width = 64;
    int height = 48;
    std::string rate = "25"; ///< or a fraction, such as 30000/1001
    double seconds = 1;
    bool audio = true; ///< stereo, at 48 kHz
    std::string sound =
        "sin(440*2*PI*t)/2"; ///< of the time t, for ffmpeg's aevalsrc, with no blanks or commas

    /// More output options. Without them, the file's type picks the codecs: H.264 and AAC for .mp4 and .mov.
    std::string options = {};
};

/// A tenth of a second of a tone, whose XMP chunk holds inPacket byte for byte. A chunk that claims
/// inClaimedSize bytes, when that is larger, is mostly a hole in the file.
std::filesystem::path MakeSoundWithPacket(const std::filesystem::path& inName, const std::string& inPacket,
                                          std::uint64_t inClaimedSize = 0);

/// Red at the top left, green at the top right, blue at the bottom left and white at the bottom right.
std::filesystem::path MakeFourColours(const std::filesystem::path& inName, const MovieRecipe& inRecipe = {});

/// Each frame shows its number, from 0 to 255, as eight black or white columns; see Picture::FrameNumber.
std::filesystem::path MakeNumbered(const std::filesystem::path& inName, const MovieRecipe& inRecipe = {});

/// ffprobe's entries for one stream, such as width, duration, nb_read_frames or TAG:timecode.
/// Empty when there is no such stream. inStream is a selector: v:0 is the first video, a:0 the first audio.
using StreamEntries = std::map<std::string, std::string>;
StreamEntries ProbeStream(const std::filesystem::path& inFile, const std::string& inStream);

struct Colour
{
    int red = 0;
    int green = 0;
    int blue = 0;

    /// The default allows for a lossy codec.
    bool IsNear(const Colour& inOther, int inTolerance = 24) const;

    friend bool operator==(const Colour&, const Colour&) = default;
    friend std::ostream& operator<<(std::ostream& outStream, const Colour& inColour);
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 255, 0};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kWhite{255, 255, 255};

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    static Picture FromBGRA(int inWidth, int inHeight, std::span<const std::uint8_t> inBytes);

    Colour At(int inX, int inY) const;

    /// The picture at a glance: the colour in the middle of each cell of a grid, as R, G, B, W, K for black
    /// or ? for any other, with a / between the rows. The four colours are "RG/BW".
    std::string Sketch(int inColumns = 2, int inRows = 2) const;

    /// What a frame of MakeNumbered shows, at any size, along the middle row or a given one.
    int FrameNumber() const { return FrameNumber(height / 2); }
    int FrameNumber(int inRow) const;
};

/// Every frame of the first video stream, as stored: none is doubled or dropped.
std::vector<Picture> DecodeFrames(const std::filesystem::path& inFile);

/// The FrameNumber of every frame.
std::vector<int> DecodeFrameNumbers(const std::filesystem::path& inFile);

/// One channel of the first audio stream, at its own rate.
std::vector<std::int16_t> DecodeSamples(const std::filesystem::path& inFile, int inChannel = 0);

} // namespace Testing
