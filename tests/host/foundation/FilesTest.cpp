/*
 * Tests path handling, whole-file reads and writes, file versions and preference sections. The
 * files are mostly prepared with the test helpers and then used through File and Dir, so a mistake
 * in those classes cannot hide in the setup. Failures are checked for their side effects too: the
 * old content has to remain and no extra file may appear.
 */
#include "support/FullDisk.h"
#include "support/Host.h"

#include <host/foundation/PathUtils.h>
#include <host/foundation/Preferences.h>
#include <host/foundation/SafeSave.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tzacore::filesupport {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using namespace ZUL::PathUtils;

TEST(Paths, TheExtensionIsWhatFollowsTheLastDotOfTheFileName)
{
    // A name that is only an extension counts as one, while a dot in a folder name does not.
    // Joining the split parts must give back the same path, even for an empty one.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/a/clip.tar.mp4", u".mp4"}, {u".mp4", u".mp4"}, {u"/a.b/clip", u""}, {u"", u""}};
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(GetExtensionPart(path), extension);
        EXPECT_EQ(MakePath(SplitPath(path)), path);
    }
    EXPECT_TRUE(GetTempDirectory().ends_with(u"/tmp/"));
}

TEST(Paths, EverySpellingOfAFileNormalizesToOne)
{
    const auto file = WriteFile(WorkPath("real/a.txt"), "");
    fs::create_directory_symlink("real", WorkPath("link"));

    // Since real lies directly in the work folder, link/.. leads there whether or not the link is
    // resolved first.
    EXPECT_EQ(ToNormalizedPath(Wide(WorkPath("link/./../real//a.txt"))), ToNormalizedPath(Wide(file)));
    EXPECT_EQ(Dir(Wide(WorkPath("link/"))), File(Wide(file)).Parent());
    // The name a.txt is taken, so a number is added before the extension.
    EXPECT_EQ(MakeUniqueFilename(Wide(file)), Wide(WorkPath("real/a_1.txt")));
}

TEST(Files, ANameThatIsNotUTF8IsListedAndRead)
{
    // A lone E9 byte is not valid UTF-8, so the name must survive conversion to UTF-16 and back
    // for the file to be opened.
    WriteFile(WorkPath("caf\xE9.txt"), "latin");
    WriteFile(WorkPath("sub/other"), "");

    const auto files = Dir(Wide(WorkPath())).Files();

    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Read(), "latin");
}

TEST(Files, APathWithANulNamesNothing)
{
    // System calls end a path at the first NUL and would act on the file a, so each operation has
    // to refuse the path itself.
    const File file(Wide(WriteFile(WorkPath("a"), "kept")) + u'\0' + u".epr");

    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Delete());
    EXPECT_TRUE(file.Write("lost"));
    EXPECT_EQ(ReadFile(WorkPath("a")), "kept");
}

TEST(Files, AFailedWriteLeavesTheOldContentAndNoOtherFile)
{
    const File file(Wide(WriteFile(WorkPath("a"), "old")));
    std::error_code error;
    {
        // Limited to this block, so the checks below run without the full disk.
        const FullDisk fullDisk(5);
        error = file.Write("longer than the room");
    }
    EXPECT_TRUE(IsDiskFull(error));
    EXPECT_EQ(file.Read(), "old");
    EXPECT_EQ(file.Parent().Files().size(), 1u);
}

TEST(Files, AVersionTellsEveryRewriteAlsoOneAtTheSameTimeAndSize)
{
    const auto path = WriteFile(WorkPath("a"), "one");
    const File file(Wide(path));
    const auto time = fs::last_write_time(path);
    const auto first = file.Version();
    ASSERT_TRUE(first);
    EXPECT_EQ(file.Version(), first);

    ASSERT_FALSE(file.Write("two"));
    // Both texts have three bytes and the time is set back, so neither size nor time can tell the
    // versions apart.
    fs::last_write_time(path, time);
    const auto replaced = file.Version();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->modified, first->modified);

    WriteFile(path, "three");
    fs::last_write_time(path, time);
    EXPECT_NE(file.Version(), replaced);
    EXPECT_FALSE(File(Wide(WorkPath("missing"))).Version());
}

TEST(Files, APipeIsNeitherReadNorReplaced)
{
    ASSERT_EQ(mkfifo(WorkPath("pipe").c_str(), 0600), 0);
    const File pipe(Wide(WorkPath("pipe")));

    // Opening a pipe for reading can block until a writer comes, so it must be refused rather than
    // waited for.
    EXPECT_FALSE(pipe.Read());
    EXPECT_TRUE(pipe.Write("text"));
    EXPECT_TRUE(fs::is_fifo(WorkPath("pipe")));
}

TEST(Preferences, ASectionExistsOnceItHoldsAValueAndKeepsTheOthers)
{
    const auto& preferences = KOV::foundation::CPreferences::GetInstance();
    preferences.CreateSection("KOVX").SetValue("Other", 1);
    // KOVX starts with KOV, so a lookup that matched only the beginning of a name would wrongly
    // find a section here.
    EXPECT_FALSE(preferences.GetSection("KOV"));

    EXPECT_TRUE(preferences.CreateSection("KOV").SetValue("PresetLanguage", 1033));

    EXPECT_EQ(preferences.GetSection("KOV")->GetValue("PresetLanguage"), 1033);
    EXPECT_FALSE(preferences.GetSection("KOV")->GetValue("Other"));
    EXPECT_EQ(preferences.GetSection("KOVX")->GetValue("Other"), 1);
}

} // namespace
} // namespace tzacore::filesupport
