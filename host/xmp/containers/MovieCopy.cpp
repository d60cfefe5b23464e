/*
 * Builds a copy of a movie with filler behind its movie header, then corrects the chunk offsets in
 * the copy. The source is only read, and the copy takes its place as the last step, so a refusal
 * or an error on the way leaves the file alone.
 */
#include "MovieCopy.h"

#include "Boxes.h"

#include <host/foundation/SafeSave.h>
#include <host/xmp/Error.h>

#include <algorithm>

namespace VantrelXMP {
namespace {

/// From the movie header down to a track's tables.
constexpr std::string_view kBoxesAroundTables[] = {"moov", "trak", "mdia", "minf", "stbl", "dinf"};
// The top-level row has depth 0, so moov, trak, mdia, minf and stbl lead to the tables at depth 5.
// The limit also bounds the recursion for a file that nests these boxes endlessly.
constexpr int kDeepestTable = 5;

/// Fragments, encryption tables and compressed headers hold positions too.
constexpr std::string_view kUnmovableBoxes[] = {"moof", "mvex", "saio", "cmov"};

/// A version, flags and a count precede a table's entries.
constexpr std::uint64_t kTableHeaderSize = 8;

// Positions at or behind from, counted as in the source file, move by distance; those before it
// stay.
struct Shift
{
    FileOffset from;
    std::uint64_t distance;
};

[[noreturn]] void RefuseToMove()
{
    throw XMP_Error("The movie's media cannot be moved to make room for XMP");
}

Block EntriesOf(Block inTable)
{
    // Clamped, so that a table shorter than its header has no entries instead of a size that wraps
    // around.
    inTable.content = std::min(inTable.content + kTableHeaderSize, inTable.end);
    return inTable;
}

void ShiftChunkOffsets(MediaFile& ioFile, const Block& inTable, std::size_t inWidth, Shift inShift)
{
    const Block entries = EntriesOf(inTable);
    std::string table = ioFile.Read(entries.content, entries.ContentSize());
    // Goes by the size of the box, not by the count in its header. A partial entry at the end is
    // left as it is.
    for (std::size_t at = 0; at + inWidth <= table.size(); at += inWidth) {
        const FileOffset chunk =
            DecodeNumber(std::string_view(table).substr(at, inWidth), ByteOrder::kBigEndian);
        // With from 1000 and distance 500, a chunk at 1000 moves to 1500 and one at 400 stays.
        // Entries keep their width, so an offset that outgrows 32 bits in "stco" raises an error.
        if (chunk >= inShift.from)
            table.replace(at, inWidth,
                          EncodeNumber(chunk + inShift.distance, inWidth, ByteOrder::kBigEndian));
    }
    ioFile.Write(entries.content, table);
}

/// The chunk offsets of media that lies in another file must stay as they are.
void RequireSelfContained(const MediaFile& inFile, const Block& inDataReferences)
{
    constexpr std::size_t kFlagsWidth = 4;
    constexpr std::uint64_t kMediaIsInThisFile = 1;
    for (const Block& reference : ReadBoxes(inFile, EntriesOf(inDataReferences)).blocks) {
        // The lowest flag bit is tested, and one reference without it is enough to refuse the
        // whole movie.
        if (!(inFile.Read({reference.content, kFlagsWidth}) & kMediaIsInThisFile))
            RefuseToMove();
    }
}

void ShiftTables(MediaFile& ioFile, const BlockRow& inBoxes, Shift inShift, int inDepth = 0)
{
    // Tables behind a damaged spot would be missed and keep their old offsets, so each row is
    // checked before it is walked.
    inBoxes.RequireIntact();
    for (const Block& box : inBoxes.blocks) {
        if (std::ranges::count(kUnmovableBoxes, box.type))
            RefuseToMove();
        else if (std::ranges::count(kBoxesAroundTables, box.type) && inDepth < kDeepestTable)
            ShiftTables(ioFile, ReadBoxes(ioFile, box), inShift, inDepth + 1);
        else if (box.type == "stco")
            ShiftChunkOffsets(ioFile, box, sizeof(std::uint32_t), inShift);
        else if (box.type == "co64")
            ShiftChunkOffsets(ioFile, box, sizeof(std::uint64_t), inShift);
        else if (box.type == "dref")
            RequireSelfContained(ioFile, box);
    }
}

void WriteCopy(const MediaFile& inFile, std::u16string_view inCopyPath, std::uint64_t inRoom)
{
    const Block header = MovieHeaderOf(ReadBoxes(inFile));
    MediaFile copy(inCopyPath, MediaFile::Access::kCreate);
    copy.Append(inFile, 0, header.end);
    // inRoom includes the filler's own header and must not be smaller than it, or the subtraction
    // wraps. The box is thus exactly inRoom long, the same distance that ShiftTables adds.
    copy.Write(header.end, MakeBox(kFillerBox, std::string(inRoom - kBlockHeaderSize, '\0')));
    copy.Append(inFile, header.end, inFile.GetSize());
    ShiftTables(copy, ReadBoxes(copy), {header.end, inRoom});
    // A created file starts with a committed size of 0, so without this the destructor would cut
    // the copy down to nothing.
    copy.Commit();
}

} // namespace

void InsertRoomAfterMovieHeader(const MediaFile& inFile, std::uint64_t inSize)
{
    tzacore::filesupport::SafeSave save{tzacore::filesupport::File(inFile.GetPath())};
    // The copy is closed when this returns, before save.Commit puts it in place.
    WriteCopy(inFile, save.GetTempFile().FullPath(), inSize);
    if (const std::error_code error = save.Commit())
        throw XMP_Error("The file could not be replaced: " + error.message());
}

} // namespace VantrelXMP
