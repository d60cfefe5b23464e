/*
 * Checks what an export leaves on disk and what it reports, on success, pause, abort and failure.
 * Each test makes a small source, lets a job derive its settings from it, varies these and runs
 * the export. It then looks at the result code, the raw bytes, the probed or decoded output, or
 * the names in the work folder. Several tests compare the whole listing of that folder, so a file
 * left over from an earlier step would make them fail.
 */
#include "Exports.h"

#include "support/FullDisk.h"

#include <future>
#include <random>

namespace Codec::Test {
namespace {

using testing::ElementsAre;

/// While it exists, this process may open only so many descriptors.
class FewDescriptors
{
public:
    // Lowers only the soft limit. The hard limit stays as it was, so the destructor can raise the
    // soft one again without privileges.
    explicit FewDescriptors(rlim_t inLimit)
    {
        getrlimit(RLIMIT_NOFILE, &mFormer);
        const rlimit fewer{inLimit, mFormer.rlim_max};
        setrlimit(RLIMIT_NOFILE, &fewer);
    }
    ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &mFormer); }
    FewDescriptors(const FewDescriptors&) = delete;
    FewDescriptors& operator=(const FewDescriptors&) = delete;

private:
    rlimit mFormer{};
};

// Two seconds at 30000/1001 frames a second are 59.94 frames. The last, partial one counts too,
// hence the 60 frames expected below.
const BarsSource kBars{Seconds(2), {64, 48}, kFrameRate_VideoNTSC, kFrameRate_Audio48000};

/// The types of the top-level boxes, with the size of the last.
std::string BoxesOf(const Path& inMovie)
{
    const std::string bytes = ReadFile(inMovie);
    std::string boxes;
    // Declared outside the loop so that the last box's size is still there for the return.
    std::size_t size = 0;
    for (std::size_t offset = 0; offset < bytes.size(); offset += size) {
        size = 0;
        // A box starts with its size, four bytes with the highest first, then its four-letter
        // type. The bytes 00 00 0B B8 make 3000. They are read as unsigned because a negative char
        // would spoil the sum. The size includes this header, so adding it to the offset leads to
        // the next box.
        for (const unsigned char byte : bytes.substr(offset, 4))
            size = size << 8 | byte;
        boxes += bytes.substr(offset + 4, 4) + ' ';
    }
    return boxes + std::to_string(size);
}

TEST(Output, EachMovieHasItsBrandItsIndexAndRoomForMetadata)
{
    // The last box is the reserved 3000 bytes plus 8 for its own header. In QuickTime the index,
    // moov, comes after the media data; in the others it comes before.
    const std::tuple<Container, const char*, const char*> cases[] = {
        {Container::kMP4, "isom", "ftyp moov free mdat free 3008"},
        {Container::k3GP, "3gp6", "ftyp moov free mdat free 3008"},
        {Container::kF4V, "f4v ", "ftyp moov free mdat free 3008"},
        {Container::kQuickTime, "qt  ", "ftyp wide mdat moov free 3008"},
    };
    for (const auto& [container, brand, boxes] : cases) {
        Job job(kBars, "out.movie", container);
        job.settings.reservedMetadataBytes = 3000;
        // Drop-frame labels skip two numbers in each minute except every tenth, so ten minutes
        // hold 18000 - 9 * 2 = 17982 frames, and this frame is labelled 00:10:00;00.
        job.settings.timecode = {TickTime::FrameToTime(17'982, kFrameRate_VideoNTSC), /*dropFrame=*/true};
        const Path output = job.Run();

        // The brand follows the size and type of the first box, four bytes each.
        EXPECT_EQ(ReadFile(output).substr(8, 4), brand);
        EXPECT_EQ(BoxesOf(output), boxes);
        StreamEntries video = ProbeStream(output, "v:0");
        EXPECT_EQ(video["nb_read_frames"], "60");
        if (container == Container::kMP4 || container == Container::kQuickTime) {
            EXPECT_EQ(video["TAG:timecode"], "00:10:00;00");
        }
    }
}

TEST(Output, ATimecodeTrackWrapsWhereADayOfLabelsEnds)
{
    constexpr std::int64_t kLateInTheDay = (23 * 60 + 59) * 60; // 23:59:00, in seconds of labels
    // Labels count whole frames, so 23.976 uses 24 to the second and NTSC 30. With dropping, a day
    // has 144 blocks of ten minutes, and 144 * 17982 = 2589408 labels. Frames past a full day
    // start again from zero.
    const std::tuple<FrameRate, std::int64_t, bool, const char*> cases[] = {
        {kFrameRate_23976, kLateInTheDay * 24, false, "23:59:00:00"},
        {kFrameRate_VideoNTSC, kLateInTheDay * 30, false, "23:59:00:00"},
        {kFrameRate_VideoNTSC, 2'589'408 + 4, true, "00:00:00;04"}, // a day of dropped labels, and 4 frames
        {kFrameRate_VideoPAL, 24 * 60 * 60 * 25 + 20, false, "00:00:00:20"},
    };
    for (const auto& [rate, frame, dropFrame, label] : cases) {
        Job job(BarsSource{Seconds(0.2), {64, 48}, rate, kFrameRate_Audio48000}, "out.mov",
                Container::kQuickTime);
        job.settings.timecode = {TickTime::FrameToTime(frame, rate), dropFrame};
        EXPECT_EQ(ProbeStream(job.Run(), "v:0")["TAG:timecode"], label) << rate.GetValue();
    }
}

TEST(Output, AWaveformEndsInRoomForMetadata)
{
    Job job(kBars, "out.wav", Container::kWave);
    job.settings.reservedMetadataBytes = 99;
    const Path output = job.Range(0, 0.001).Run();

    const std::string bytes = ReadFile(output);
    // Chunks are padded to an even length, so 99 reserved bytes become 100. With the 8-byte header
    // that is 108 bytes from the end, and the "d" is the low byte of the size, 100.
    EXPECT_EQ(bytes.substr(bytes.size() - 108, 5), "JUNKd");
    // The size in the header leaves out the first 8 bytes of the file and has its lowest byte
    // first. The short range keeps the file small enough for two bytes to hold it.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]) + 256U * bytes[5], bytes.size() - 8);
    EXPECT_EQ(DecodeSamples(output).size(), 48U);
}

TEST(Output, AStillSequenceHasAFileForEachFrame)
{
    // The "%d" must reach the file names unchanged and not be taken for a number pattern. At 25
    // frames a second, 0.4 to 0.52 s covers frames 10, 11 and 12, as the end is exclusive.
    Job job(MakeNumbered("a.mp4"), "out%d.tif", Container::kTIFFSequence);
    const ExportResult outcome = job.Range(0.4, 0.52).Try();

    EXPECT_THAT(WorkFiles(), ElementsAre("a.mp4", "out%d_00000.tif", "out%d_00001.tif", "out%d_00002.tif"));
    // Asserted, since back() below needs a list that is not empty.
    ASSERT_EQ(outcome.files.size(), 3U);
    rename(outcome.files.back(), WorkPath("last.tif"));
    EXPECT_THAT(DecodeFrameNumbers(WorkPath("last.tif")), ElementsAre(12));
}

TEST(Output, AStillSequenceHasMoreFilesThanTheProcessMayHoldDescriptors)
{
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    // Room for 24 more descriptors is well short of the 60 stills, so an export that kept each
    // file open would run out.
    const FewDescriptors limit(static_cast<rlim_t>(open) + 24);
    Job job(kBars, "out.tif", Container::kTIFFSequence);
    const ExportResult outcome = job.Try();

    EXPECT_EQ(outcome.result, ZUL::kResultOK);
    EXPECT_EQ(outcome.files.size(), 60U);
    EXPECT_EQ(WorkFiles().size(), 60U) << "every frame, and no temporary";
}

TEST(Output, ProgressRisesToOneAndTheLatestFrameFollows)
{
    Job job(MakeNumbered("a.mp4"));
    EXPECT_FALSE(job.control.GetLatestFrame());
    std::vector<float> shares;
    job.Try([&](float inShare) { shares.push_back(inShare); });

    // Equal neighbours pass too: progress may stand still but not fall.
    EXPECT_TRUE(std::ranges::is_sorted(shares));
    EXPECT_EQ(shares.back(), 1.0F);
    // Frames are numbered from 0, so 24 is the last of 25.
    EXPECT_EQ(Picture::FromBGRA(64, 48, job.control.GetLatestFrame().value().pixels).FrameNumber(), 24);
}

TEST(Output, APauseHoldsTheExportUntilItIsResumedOrAborted)
{
    // Aborting comes first because it must leave the folder empty. The resumed export leaves its
    // output there, which would spoil the check for an abort after it.
    for (const bool aborts : {true, false}) {
        Job job(kBars);
        std::promise<void> hasPaused;
        int steps = 0;
        const auto pauseOnce = [&](float) {
            EXPECT_FALSE(job.control.IsPaused());
            // Only the fifth call pauses, as a promise can be set just once. The source must give
            // at least five calls, or the wait below would not end.
            if (++steps == 5) {
                job.control.SetPaused(true);
                hasPaused.set_value();
            }
        };
        // A paused export blocks its thread, so it runs on another while this one resumes or
        // aborts it.
        auto outcome = std::async(std::launch::async, [&] { return job.Try(pauseOnce); });
        hasPaused.get_future().wait();
        EXPECT_TRUE(job.control.GetLatestFrame());
        aborts ? job.control.Abort() : job.control.SetPaused(false);

        EXPECT_EQ(outcome.get().result, aborts ? ZUL::kResultCancelled : ZUL::kResultOK);
        // An abort allows no further progress call, while a resumed export must make more. The
        // count is read after get(), when the other thread has finished with it.
        EXPECT_EQ(steps == 5, aborts);
        EXPECT_EQ(WorkFiles().empty(), aborts);
    }
}

TEST(Output, AnAbortOrAFullDiskLeavesExistingFilesAsTheyWere)
{
    for (const Container container : {Container::kMP4, Container::kWave, Container::kTIFFSequence}) {
        // A sequence adds a number to the name, so the existing file has to stand where the first
        // still would go.
        const char* const name = container == Container::kTIFFSequence ? "out_00000" : "out";
        const Path existing = WriteFile(WorkPath(name), "precious");
        Job job(kBars, "out", container);
        {
            const FullDisk disk(200);
            EXPECT_EQ(job.Try().result, RQ::kExporterDiskFull);
        }
        // Aborting at the very last progress call shows that existing files are not replaced
        // before it returns.
        const auto abortAtTheEnd = [&](float inShare) { inShare == 1 ? job.control.Abort() : void(); };
        EXPECT_EQ(job.Try(abortAtTheEnd).result, ZUL::kResultCancelled);

        EXPECT_EQ(ReadFile(existing), "precious");
        EXPECT_THAT(WorkFiles(), ElementsAre(name));
        // Clears the folder for the next container, whose listing must show its own file alone.
        remove(existing);
    }
}

TEST(Output, ThatCannotBeWrittenSaysWhy)
{
    const Path source = MakeNumbered("a.mp4");
    // The output path differs from the source's here but leads to the same file.
    create_symlink(source, WorkPath("link.mp4"));
    create_directory(WorkPath("folder.mp4"));
    EXPECT_EQ(Job(source, "a.mp4").Try().result, RQ::kExporterFileInUse);
    EXPECT_EQ(Job(source, "link.mp4").Try().result, RQ::kExporterFileInUse);
    EXPECT_EQ(Job(source, "folder.mp4").Try().result, RQ::kExporterCannotOpen);
    EXPECT_EQ(Job(source, "missing/out.mp4").Try().result, RQ::kExporterCannotOpen);

    // Not even root may make a file here.
    EXPECT_EQ(Job(source, "/sys/out.mp4").Try().result, RQ::kExporterPermissionDenied);

    // The source has the name of the second still, not the first, so the check must cover the
    // later names too. One second at 25 frames a second is long enough to reach it.
    const Path still = MakeMedia("out_00001.tif", "-f lavfi -i color=s=8x8 -frames 1");
    Job sequence(still, "out.tif", Container::kTIFFSequence);
    sequence.settings.video->frameRate = kFrameRate_VideoPAL;
    EXPECT_EQ(sequence.Range(0, 1).Try().result, RQ::kExporterFileInUse);
}

void ExpectDamageIsReported(Job& ioJob)
{
    const ExportResult outcome = ioJob.Try();
    EXPECT_EQ(outcome.result, RQ::kExporterSDKError);
    EXPECT_NE(outcome.errorText.find(u"damaged"), std::u16string::npos);
    // A failed export must not leave a partial file under the output's name.
    EXPECT_FALSE(exists(Path(ioJob.settings.path)));
}

TEST(Output, OfASourceThatIsDamagedInTheMiddleFails)
{
    const std::tuple<const char*, const char*, int> cases[] = {{"a.mp4", "libx264", 500},
                                                               {"a.mp4", "mpeg4", 500},
                                                               {"a.mp4", "mjpeg", 500},
                                                               {"a.mkv", "libx264", 8000},
                                                               {"a.ts", "libx264", 8000}};
    for (const auto& [name, codec, damagedBytes] : cases) {
        SCOPED_TRACE(testing::Message() << name << ' ' << codec);
        const Path source =
            MakeMedia(name, std::string("-f lavfi -i testsrc2=s=160x120:d=8 -g 25 -c ") + codec);
        std::string bytes = ReadFile(source);
        // The generator has its default seed, so each run writes the same damage, starting at the
        // middle byte.
        std::generate_n(bytes.begin() + std::ssize(bytes) / 2, damagedBytes, std::minstd_rand());
        Job job(WriteFile(source, bytes));
        ExpectDamageIsReported(job);
        // The damage lies around the middle of eight seconds, so the first second must still
        // export. Run raises if it does not.
        remove(job.Range(0, 1).Run());
    }
}

TEST(Output, OfASourceThatHasShrunkOrGoneFails)
{
    const Path source = MakeNumbered("a.ts", {.seconds = 4});
    Job job(source);
    // The job has probed the whole file by now. Fixing the ends at the probed length makes the
    // plan ask for more than the cut file holds.
    job.plan.video->span.end = job.plan.audio->span.end = job.settings.end;

    // A transport stream consists of 188-byte packets. Dividing first keeps whole ones: of 1001
    // packets, 500 remain, so the file is shorter but not broken inside a packet.
    resize_file(source, file_size(source) / 188 / 2 * 188);
    ExpectDamageIsReported(job);
    remove(source);
    EXPECT_EQ(job.Try().result, RQ::kExporterFileNotFound);
}

TEST(Output, OfASourceThatShrinksMeanwhileFails)
{
    for (const char* const name : {"a.wav", "a.y4m"}) {
        const Path source = MakeNumbered(name, {.seconds = 8, .options = "-pix_fmt yuv420p"});
        Job job(source);
        bool isWhole = true;
        // The exchange yields true on the first call alone, so the file is halved once, while the
        // export is already running.
        const auto cutOnce = [&](float) { std::exchange(isWhole, false) ? Truncate(source, 0.5) : source; };
        EXPECT_EQ(job.Try(cutOnce).result, RQ::kExporterSDKError) << name;
    }
}

} // namespace
} // namespace Codec::Test
