/*
 * Checks the helpers that deal with files: deriving output names, finding files that already
 * exist, listing importable types and saving a frame as an image. Importer stands in for real
 * importers where the merging of type lists is tested, while another test asks the real one.
 * Frames are written to the work folder, and a successful save is decoded again for comparison.
 */
#include "ImportFileTypes.h"

#include "support/FullDisk.h"
#include "support/Host.h"
#include "support/Media.h"
#include "support/RunningModule.h"

#include <host/foundation/Component.h>
#include <host/media/VideoFrame.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

using namespace Testing;
using testing::ElementsAre;
using FileHelpers = RunningModule;

// Returns whatever the test puts into types, so each instance can offer its own descriptions and
// filter strings.
struct Importer : ZUL::Component<Importer, Zorrin::IImporter>
{
    std::vector<Zorrin::ImporterFileType> GetFileTypes() const override { return types; }

    std::vector<Zorrin::ImporterFileType> types;
};

TEST_F(FileHelpers, TheSideCarExtensionIsAddedAndAnyOtherReplaces)
{
    // Only the part of an entry from its dot on is used, so x.wav gives clip.wav. The .xmpses
    // entry goes behind the full name and leaves .mp4 in place.
    EXPECT_THAT(GetOutputFilesFromBaseNameAndExtensions(u"/out/clip.mp4", {u".mp4", u".xmpses", u"x.wav"}),
                ElementsAre(u"/out/clip.mp4", u"/out/clip.mp4.xmpses", u"/out/clip.wav"));
}

TEST_F(FileHelpers, FilesThatExistAreAppendedToThoseAlreadyListed)
{
    const std::u16string missing = Wide(WorkPath("missing"));
    const std::u16string existing = Wide(WriteFile(WorkPath("existing"), ""));
    std::vector<std::u16string> present;

    EXPECT_FALSE(AnyFilePresentOnDisk({missing}, present));
    EXPECT_TRUE(AnyFilePresentOnDisk({missing, existing}, present));
    // The result tells whether the list holds anything, not whether this call found a file: the
    // missing path still gives true because existing is already listed.
    EXPECT_TRUE(AnyFilePresentOnDisk({missing}, present));
    EXPECT_THAT(present, ElementsAre(existing));
}

TEST_F(FileHelpers, EachDescriptionIsListedOnceWithPlainExtensions)
{
    const auto first = ZUL::MakeComponent<Importer>();
    const auto second = ZUL::MakeComponent<Importer>();
    // The filter has empty pieces and MOV in two spellings, which must come out as one upper-case
    // entry.
    first->types = {{u"Movies", u";*.mov;*.mp4;;*.MOV"}, {u"MPEG", u""}};
    second->types = {{u"Movies", u"*.avi"}, {u"MPEG", u"mpeg"}};

    const auto types = CollectFileTypes({first, second});

    ASSERT_EQ(types.size(), 2u);
    // The first importer with extensions for a description wins, so avi is not merged into Movies.
    // Its empty MPEG entry does not count, and the second importer supplies that one.
    EXPECT_THAT(types[0].extensions, ElementsAre(u"MOV", u"MP4"));
    EXPECT_THAT(types[1].extensions, ElementsAre(u"MPEG"));
}

TEST_F(FileHelpers, TheSupportedTypesAreThoseOfTheRealImporter)
{
    // The old entry must be gone afterwards, since the list is replaced and not extended.
    std::vector<FileType> types{{u"Stale", {u"OLD"}}};
    GetSupportedImportFileTypes(types);

    std::set<std::u16string> extensions;
    for (FileType& type : types)
        extensions.merge(type.extensions);
    EXPECT_THAT(extensions, testing::IsSupersetOf({u"MP4", u"MOV", u"WAV", u"TIF"}));
    EXPECT_FALSE(extensions.contains(u"OLD"));
}

TEST_F(FileHelpers, ASavedFrameHasExactlyItsPixelsWhenTheCallReturns)
{
    const auto frame = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 21, 9, {10, 11});
    const auto pixels = frame->GetPixels();
    // Every fourth byte is alpha and stays opaque. The others follow i * 7 cut to a byte, so i =
    // 37 gives 259 and is stored as 3, and swapped or shifted pixels show up.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(i * 7);

    ASSERT_EQ(SaveVideoFrame(frame, Wide(WorkPath("frame.tif"))), kResultOK);

    // Decoding directly after the call would fail if the file were still being written.
    EXPECT_EQ(DecodeFrames(WorkPath("frame.tif")).at(0).pixels, Picture::FromBGRA(21, 9, pixels).pixels);
}

TEST_F(FileHelpers, AFrameThatWasNotSavedIsAFailure)
{
    const auto frame = TY::CreateVideoFrame(SV::kPixelFormat_BGRA_4444_8u, 16, 16, {});

    EXPECT_EQ(SaveVideoFrame(nullptr, Wide(WorkPath("frame.tif"))), kResultNothingCreated);
    EXPECT_EQ(SaveVideoFrame(frame, Wide(WorkPath("no/such/folder.tif"))), kResultNothingCreated);
    // Starts as success, so the check fails if the call does not report the full disk.
    Result onFullDisk = kResultOK;
    {
        // The inner scope ends the full-disk condition before the result is compared.
        const FullDisk fullDisk;
        onFullDisk = SaveVideoFrame(frame, Wide(WorkPath("frame.tif")));
    }
    EXPECT_EQ(onFullDisk, kResultNothingCreated);
}

} // namespace
} // namespace Ortiva
