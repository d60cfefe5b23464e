/*
 * Checks the platform layer against what the system itself tells: md5sum, id, the file system and
 * /proc. Most tests write their input under WorkPath, call one os function and compare the
 * outcome. The process tests start a small script through launch and read its notes to see the
 * folder and arguments that it really got.
 */
#include "Network.h"

#include "os/CommandLine.h"
#include "os/Crypto.h"
#include "os/Environment.h"
#include "os/Files.h"
#include "os/Mailslot.h"
#include "os/ProgramInformationFile.h"
#include "os/UserIds.h"
#include "runtime/RelaywireUtils.h"

#include <csignal>
#include <future>
#include <set>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace TqObjects {
namespace {

using Texts = std::vector<std::string>;

// The sender holds a hash, an ampersand and a blank, which the web address test expects to find
// encoded.
std::optional<os::ProcessId> launch(const TqString& inPath, const TqString& inParameters = {})
{
    return os::launchProcess(inPath, inParameters, os::WindowState::kNormal, "kov-5.0#a&b c");
}

TEST(Digest, IsWhatMd5sumGivesWithoutLeadingZeros)
{
    const std::string sum = OutputOf({"md5sum", WriteFile(WorkPath("keyed"), "KEY+some text+KEY")});
    TqString expected;
    // Takes the sum byte by byte and drops a leading zero digit: "0a" becomes "a", and "00"
    // becomes "0".
    for (std::size_t digit = 0; digit < 32; digit += 2)
        expected << (sum[digit] == '0' ? sum.substr(digit + 1, 1) : sum.substr(digit, 2));
    // A sum without such a byte would leave the shortening untested, since the result would have
    // all 32 digits.
    ASSERT_LT(expected.length(), 32U) << "the text should give a byte below 16";
    EXPECT_EQ(os::keyedDigest("some text", "KEY"), expected.toUpper());
}

// Sixteen threads race for two names, eight for each. Two distinct answers mean that all who asked
// for one name got the same id. The backslash in the key becomes a folder, so the file is A/B.
TEST(UserIds, AreAgreedOnByAllWhoAskTogetherAndKeptFromOthers)
{
    const TqString root = WorkPath().native();
    std::vector<std::future<TqString>> answers(16);
    for (std::size_t index = 0; index < answers.size(); ++index)
        answers[index] = std::async(std::launch::async, os::readOrCreateRegistryId, root, "A\\B",
                                    index % 2 ? "One" : "Two");

    std::set<std::string> ids;
    for (auto& answer : answers)
        ids.emplace(answer.get());
    EXPECT_EQ(ids.size(), 2U);
    EXPECT_GE(ids.begin()->size(), 16U);
    EXPECT_EQ(fs::status(WorkPath("A/B")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

ISOLATED_TEST(UserIds, KeepTheOneThatExistsAndMakeTheOther)
{
    // The text has no newline at its end, so the added MD5ID line must first close the line before
    // it.
    const fs::path key =
        WriteFile(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Software/Vantrel/IAC", "UserID=ABC");
    os::initUserIds();
    EXPECT_EQ(ReadFile(key), concat("UserID=ABC\nMD5ID=", os::getKeyForDigest(), '\n').view());

    // The id read at the start is kept in memory, so this change shows only after releaseUserIds.
    WriteFile(key, "UserID=DEF\n");
    EXPECT_EQ(os::getUserId(), "ABC");
    os::releaseUserIds();
    EXPECT_EQ(os::getUserId(), "DEF");
}

ISOLATED_TEST(Environment, NamesTheLocaleAndTheUser)
{
    // Encoding and modifier are cut off and the rest is lowered. An empty territory takes its
    // underscore along, and a setting without a language, as "C" or "_US", gives en_us.
    for (const auto& [setting, locale] : {std::pair("de_DE.UTF-8", "de_de"),
                                          {"fr@euro", "fr"},
                                          {"pt_", "pt"},
                                          {"C.UTF-8", "en_us"},
                                          {"_US", "en_us"},
                                          {"_", "en_us"}}) {
        setenv("LC_ALL", setting, /*overwrite=*/1);
        EXPECT_EQ(os::getSystemLocale(), locale);
    }
    EXPECT_EQ(os::lookupAccountSid("root"), "S-1-22-1-0");
    EXPECT_EQ(os::lookupAccountSid("no such account"), "");
    EXPECT_EQ(os::getUserSecurityDescriptor(),
              concat("D:(D;OICI;GA;;;AN)(A;OICI;GA;;;S-1-22-1-", geteuid(), ')'));

    const std::string user = OutputOf({"id", "-un"});
    // The output of id ends in a newline, which is cut off before the "@" is added.
    EXPECT_TRUE(os::getClientName().startsWith(user.substr(0, user.size() - 1) + '@'));
}

TEST(Files, AreWalkedFoldersFirstAndNoDeeperThanAsked)
{
    const TqString root = WorkPath().native();
    WriteFile(WorkPath("a/b/file"), "");
    // This link leads back to the root, so a walk that followed it would go round in a loop.
    ASSERT_TRUE(os::createShortcut(concat(root, "/a/b/loop"), root));

    Texts visited;
    const auto note = [&](const TqString& inPath) {
        visited.emplace_back(inPath.view().substr(root.length()));
        return true;
    };
    EXPECT_TRUE(os::walkDirectory(root, {note, note}, 1));
    EXPECT_EQ(visited, (Texts{"/a", "/a/b"}));
    EXPECT_TRUE(os::walkDirectory(root, {note, note}));
    // The vector still holds two paths from the walk before. The full walk adds four: a, b, the
    // file and the link, which is noted but not entered.
    EXPECT_EQ(visited.size(), 6U);
    // A callback that answers false makes the whole walk answer false.
    EXPECT_FALSE(os::walkDirectory(root, {[](const TqString&) { return false; }, note}));
    EXPECT_FALSE(os::walkDirectory(concat(root, "/missing"), {note, note}));
}

TEST(Files, AnswerWhetherTheyWereMadeOrRemoved)
{
    const TqString folder = WorkPath("folder").native();
    const TqString file = concat(folder, "/file");
    // The second call finds the folder there and still answers true.
    EXPECT_TRUE(os::makeDirectory(folder) && os::makeDirectory(folder) && os::writeFile(file, "text"));
    // Three refusals: a file stands where the folder should go, the folder is not empty, and a
    // folder is no file to delete.
    EXPECT_FALSE(os::makeDirectory(file) || os::removeDirectory(folder) || os::deleteFile(folder));
    EXPECT_EQ(os::resolveShortcut(file), file);
    EXPECT_TRUE(os::deleteFile(file) && os::removeDirectory(folder));
    EXPECT_FALSE(os::fileExists(folder));

    for (const char* name : {"taken", "taken_1"})
        WriteFile(fs::path(os::getLaunchFolder().view()) / name, "");
    EXPECT_EQ(RelaywireUtils::makeUniquePath("taken"), "taken_2");
    EXPECT_EQ(RelaywireUtils::makeUniquePath("free"), "free");
}

TEST(ProgramInformationFile, NamesAProgramWithinItsBytes)
{
    std::string group(370, 'x');
    // Without a NUL, the name runs from byte 36 to the end of the group: 370 - 36 = 334
    // characters.
    EXPECT_EQ(os::programOfPifProperties(group).length(), 370U - 36);
    // The explicit length of 5 brings the NUL along, which a plain C string would lose.
    group.replace(36, 5, "tool\0", 5);
    EXPECT_EQ(os::programOfPifProperties(group), "tool");
    EXPECT_EQ(os::programOfPifProperties(group.substr(0, 100)), "");
}

TEST(CommandLine, SplitsByItsQuotingRulesAndQuotesWhatItMust)
{
    // Backslashes count only before a quote: in f\\"g h" the pair gives one backslash and the
    // quote opens a quoted part, while i\\j keeps both. Empty quotes give an empty argument, and
    // $(k); stays as it is.
    EXPECT_EQ(os::splitCommandLine(R"( a  "b c"d \"e f\\"g h" i\\j "" $(k);)"),
              (Texts{"a", "b cd", "\"e", "f\\g h", R"(i\\j)", "", "$(k);"}));
    // The word after the quoted argument shows that its quoting closes where it should, even when
    // the argument ends in a backslash.
    for (const char* argument : {"plain", "", "a b", "tab\there", R"(" -evil ")", R"(end \)", R"(\\" \)"})
        EXPECT_EQ(os::splitCommandLine(concat(os::quoteArgument(argument), " next")),
                  (Texts{argument, "next"}));
}

TEST(Process, StartsInItsOwnFolderWithoutAShell)
{
    // Quotes, a blank and a dollar sign in the folder's name would be changed or split if a shell
    // read the path.
    const fs::path program = writeNotingProgram("a \"quoted\" $folder/program");
    ASSERT_TRUE(launch(program.native(), R"(one "two words" `three`)"));
    EXPECT_EQ(awaitNotes(program),
              (Texts{fs::canonical(program.parent_path()), "one", "two words", "`three`"}));

    const fs::path other = writeNotingProgram("with blank/program");
    // The path may bring a first argument of its own if it is quoted; the separate parameters
    // follow it.
    ASSERT_TRUE(launch(concat('"', other.native(), "\" first"), "second"));
    EXPECT_EQ(awaitNotes(other), (Texts{fs::canonical(other.parent_path()), "first", "second"}));
}

TEST(Process, IsNotStartedFromAPathThatCannotRun)
{
    for (const fs::path& path : {fs::path(), WorkPath("missing"), WriteFile(WorkPath("text"), "no program")})
        EXPECT_EQ(launch(path.native()), std::nullopt) << path;
    EXPECT_FALSE(os::isProcessAlive(0));
}

TEST(Process, IsDetachedInheritsNothingAndIsReaped)
{
    auto slot = os::Mailslot::create("slot");
    // Opened without O_CLOEXEC, so a plain fork and exec would hand it to the child.
    const int inheritable = open(WorkPath().c_str(), O_RDONLY);
    const os::ProcessId child = launch("sleep", "100").value();
    close(inheritable);

    // Not even our standard streams, which may be a terminal or a pipe that somebody reads to its end.
    const fs::path descriptors = "/proc/" + std::to_string(child) + "/fd";
    // A failed listing counts as not yet. The wait is needed because the child may still hold
    // other descriptors just after its start.
    const auto holdsOnlyDevNull = [&] {
        std::error_code error;
        Texts targets;
        for (const auto& entry : fs::directory_iterator(descriptors, error))
            targets.push_back(fs::read_symlink(entry.path(), error));
        return !error && targets == Texts(3, "/dev/null");
    };
    EXPECT_TRUE(Eventually(holdsOnlyDevNull));
    // A process whose session id is its own id leads a session of its own.
    EXPECT_EQ(getsid(child), child);
    EXPECT_TRUE(os::isProcessAlive(child));

    kill(child, SIGKILL);
    // A killed child keeps its /proc entry as a zombie until it is waited for, so the entry's end
    // shows the reaping.
    EXPECT_TRUE(Eventually([&] { return !fs::exists(descriptors.parent_path()); }));
    EXPECT_FALSE(os::isProcessAlive(child));
}

ISOLATED_TEST(Process, OpensAWebAddressWithItsSenderEncoded)
{
    const fs::path opener = writeNotingProgram("bin/xdg-open");
    // The script's folder comes first, so it is found before a real xdg-open. The other folders
    // stay because the script needs mv.
    setenv("PATH", (opener.parent_path().native() + ":/usr/bin:/bin").c_str(), /*overwrite=*/1);
    // A web address yields 0 instead of a process id, and the notes show that the parameters were
    // dropped.
    EXPECT_EQ(launch("https://home.example/app", "-ignored"), 0);
    EXPECT_EQ(awaitNotes(opener),
              (Texts{fs::current_path(), "https://home.example/app?sender=kov-5.0%23a%26b%20c"}));
}

} // namespace
} // namespace TqObjects
