/*
 * Makes test media with ffmpeg and reads it back as pictures, samples and stream entries. The
 * makers build an option string that is split at blanks and run on a file in the work folder; the
 * decoders have ffmpeg write to standard output, which OutputOf returns. Patterns and readers
 * belong together: Sketch names the cells of MakeFourColours, and FrameNumber reads the bits that
 * MakeNumbered draws.
 */
#include "support/Media.h"

#include "support/Sandbox.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace Testing {
namespace {

using Path = std::filesystem::path;

// Numbers run from 0 to 255, and frame 256 reads as 0 again.
constexpr int kNumberBits = 8;

Arguments Words(const std::string& inText)
{
    Arguments words;
    std::istringstream stream(inText);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

/// The file's name is an argument of its own, since it may hold blanks.
std::string RunOnFile(const std::string& inBefore, const Path& inFile, const std::string& inAfter = {})
{
    Arguments arguments = Words(inBefore);
    // The prefix keeps ffmpeg from taking a colon in the name for a protocol.
    arguments.push_back("file:" + inFile.string());
    for (std::string& word : Words(inAfter))
        arguments.push_back(std::move(word));
    return OutputOf(std::move(arguments));
}

std::string Decode(const Path& inFile, const std::string& inOptions)
{
    return RunOnFile("ffmpeg -nostdin -v error -i", inFile, inOptions + " -");
}

/// inPattern draws a tiny picture, which is then enlarged without blurring its edges.
Path MakeMovie(const Path& inName, const MovieRecipe& inRecipe, const std::string& inPatternSize,
               const std::string& inPattern)
{
    std::ostringstream options;
    // Scaling a tiny picture to another shape would alter the sample aspect ratio to compensate;
    // setsar=1 makes the pixels square again.
    options << "-f lavfi -i color=s=" << inPatternSize << ":r=" << inRecipe.rate << ":d=" << inRecipe.seconds
            << ",format=gbrp,geq=i=n:" << inPattern << ",scale=" << inRecipe.width << ':' << inRecipe.height
            << ":flags=neighbor,setsar=1 ";
    if (inRecipe.audio)
        options << "-f lavfi -i aevalsrc=" << inRecipe.sound
                << ":c=stereo:s=48000,atrim=end=" << inRecipe.seconds;
    const Path type = inName.extension();
    if (type == ".mp4" || type == ".mov" || type == ".mkv" || type == ".ts")
        options << " -pix_fmt yuv420p -colorspace smpte170m";
    return MakeMedia(inName, options.str() + ' ' + inRecipe.options);
}

char LetterOf(const Colour& inColour)
{
    // Leaves room for lossy coding: against 255 a channel of 207 still matches and 206 does not.
    constexpr int kTolerance = 48;
    constexpr std::pair<Colour, char> kLetters[] = {
        {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}, {kBlack, 'K'}};
    for (const auto& [colour, letter] : kLetters) {
        if (inColour.IsNear(colour, kTolerance))
            return letter;
    }
    return '?';
}

int MiddleOfCell(int inCell, int inCellCount, int inLength)
{
    // Counts in half cells to stay in integers: cell 1 of 2 across 720 pixels gives 3 * 720 / 4 =
    // 540.
    return (2 * inCell + 1) * inLength / (2 * inCellCount);
}

void AppendLittleEndian32(std::string& ioBytes, std::uint64_t inNumber)
{
    for (int byte = 0; byte < 4; ++byte)
        ioBytes += static_cast<char>((inNumber >> (8 * byte)) & 0xFF);
}

} // namespace

Path MakeMedia(const Path& inName, const std::string& inOptions)
{
    Path path = WorkPath(inName);
    std::filesystem::create_directories(path.parent_path());
    RunOnFile("ffmpeg -nostdin -v error -y " + inOptions, path);
    return path;
}

Path MakeFourColours(const Path& inName, const MovieRecipe& inRecipe)
{
    // Red lights where X equals Y, green in the right column and blue in the bottom row, which
    // puts red and green above blue and white: RG/BW in a sketch.
    return MakeMovie(inName, inRecipe, "2x2", "r='255*eq(X,Y)':g='255*X':b='255*Y'");
}

Path MakeNumbered(const Path& inName, const MovieRecipe& inRecipe)
{
    // Column X shows bit X of the frame number N, lowest bit at the left: frame 5 lights columns 0
    // and 2.
    const std::string bit = "'255*mod(floor(N/2^X),2)'";
    return MakeMovie(inName, inRecipe, std::to_string(kNumberBits) + "x2",
                     "r=" + bit + ":g=" + bit + ":b=" + bit);
}

StreamEntries ProbeStream(const Path& inFile, const std::string& inStream)
{
    std::istringstream lines(
        RunOnFile("ffprobe -v error -count_frames -show_streams -select_streams " + inStream, inFile));
    StreamEntries entries;
    for (std::string line; std::getline(lines, line);) {
        // Section marks such as [STREAM] have no equals sign and are skipped; a value may contain
        // further ones.
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            entries.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    return entries;
}

bool Colour::IsNear(const Colour& inOther, int inTolerance) const
{
    return std::abs(red - inOther.red) <= inTolerance && std::abs(green - inOther.green) <= inTolerance &&
           std::abs(blue - inOther.blue) <= inTolerance;
}

std::ostream& operator<<(std::ostream& outStream, const Colour& inColour)
{
    return outStream << "rgb(" << inColour.red << ", " << inColour.green << ", " << inColour.blue << ')';
}

Picture Picture::FromBGRA(int inWidth, int inHeight, std::span<const std::uint8_t> inBytes)
{
    Picture picture{inWidth, inHeight};
    for (std::size_t i = 0; i + 4 <= inBytes.size(); i += 4)
        picture.pixels.push_back({inBytes[i + 2], inBytes[i + 1], inBytes[i]});
    return picture;
}

Colour Picture::At(int inX, int inY) const
{
    return pixels.at(static_cast<std::size_t>(inY) * width + inX);
}

std::string Picture::Sketch(int inColumns, int inRows) const
{
    std::string sketch;
    for (int row = 0; row < inRows; ++row) {
        sketch += row > 0 ? "/" : "";
        for (int column = 0; column < inColumns; ++column)
            sketch += LetterOf(At(MiddleOfCell(column, inColumns, width), MiddleOfCell(row, inRows, height)));
    }
    return sketch;
}

int Picture::FrameNumber(int inRow) const
{
    constexpr int kMidGrey = 128;
    int number = 0;
    // One channel is enough, as the bits are drawn in black and white; with cells 0 and 2 bright
    // the result is 1 + 4 = 5.
    for (int bit = 0; bit < kNumberBits; ++bit)
        number |= (At(MiddleOfCell(bit, kNumberBits, width), inRow).green >= kMidGrey) << bit;
    return number;
}

std::vector<Picture> DecodeFrames(const Path& inFile)
{
    // Each frame comes as a PPM image, whose header gives the size after any rotation.
    std::istringstream images(Decode(inFile,
                                     "-map 0:v:0 -fps_mode passthrough -sws_flags "
                                     "accurate_rnd+full_chroma_int -pix_fmt rgb24 -c ppm -f image2pipe"));
    std::vector<Picture> frames;
    std::string signature;
    int brightest = 0;
    // Images follow one another until no signature can be read; the reset empties the frame that
    // was moved from.
    for (Picture frame; images >> signature >> frame.width >> frame.height >> brightest; frame = {}) {
        // Exactly one blank separates the header from the pixels, whose first bytes may look like
        // blanks themselves.
        images.ignore();
        // A braced list is evaluated from left to right, so the three reads yield red, green and
        // blue in order.
        for (int i = 0; i < frame.width * frame.height; ++i)
            frame.pixels.push_back({images.get(), images.get(), images.get()});
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<int> DecodeFrameNumbers(const Path& inFile)
{
    std::vector<int> numbers;
    for (const Picture& frame : DecodeFrames(inFile))
        numbers.push_back(frame.FrameNumber());
    return numbers;
}

std::vector<std::int16_t> DecodeSamples(const Path& inFile, int inChannel)
{
    const std::string bytes =
        Decode(inFile, "-map 0:a:0 -af pan=mono|c0=c" + std::to_string(inChannel) + " -f s16le");
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

std::filesystem::path MakeSoundWithPacket(const std::filesystem::path& inName, const std::string& inPacket,
                                          std::uint64_t inClaimedSize)
{
    const std::filesystem::path sound = MakeMedia(inName, "-f lavfi -i sine=duration=0.1");
    // The chunk never claims less than the packet holds: 10 bytes with a claim of 1001 give a size
    // of 1001, so 991 bytes and one of padding are still to come.
    const std::uint64_t size = std::max<std::uint64_t>(inPacket.size(), inClaimedSize);
    std::string bytes = ReadFile(sound) + "_PMX";
    AppendLittleEndian32(bytes, size);
    bytes += inPacket;
    const std::uint64_t fileSize = bytes.size() + (size - inPacket.size()) + size % 2;
    std::string formSize;
    // The RIFF size leaves out the first 8 bytes of the file and sits at offset 4.
    AppendLittleEndian32(formSize, fileSize - 8);
    bytes.replace(4, 4, formSize);
    WriteFile(sound, bytes);
    // Growing the file fills the rest with zeros, so a huge claim needs no such buffer in memory.
    std::filesystem::resize_file(sound, fileSize);
    return sound;
}

} // namespace Testing
