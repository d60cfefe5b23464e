/*
 * Checks how a specifier such as name_instance-version-locale#port is split into parts, rebuilt,
 * and resolved against the installed and running targets. Tests that resolve build the text of an
 * installer file with installed() and grouped(), hand it to a Network that lives until the test
 * ends, and compare the results of resolved(). A Stranger plays another running target, so
 * creating one partway through a test changes what later resolutions prefer.
 */
#include "Network.h"

#include "runtime/RelaywireUtils.h"
#include "targets/DefaultConnector.h"

#include <clocale>

namespace TqObjects {
namespace {

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

// Gives the targets one shared path, so they differ in nothing but their specifiers.
std::string installed(std::initializer_list<const char*> inTargets)
{
    std::string file;
    for (const char* target : inTargets)
        file += TargetSection(target, "/opt/app");
    return file;
}

std::string grouped(std::initializer_list<const char*> inEntries)
{
    // Numbers the keys so that they stay distinct: the second entry "zs/4/app-1.0" becomes
    // "Group1=/vantrel/relaywire/groups/zs/4/app-1.0".
    TqString file = "[/vantrel/relaywire/groups]\n";
    for (int index = 0; const char* entry : inEntries)
        file << "Group" << index++ << "=/vantrel/relaywire/groups/" << entry << '\n';
    return std::string(file);
}

Specifier resolved(const char* inText)
{
    return Specifier(inText, Resolution::kPreferRunning);
}

void expectResolutions(Cases inCases)
{
    // Prints the input on failure, because the cases share one line of the test.
    for (const auto& [text, expected] : inCases)
        EXPECT_EQ(resolved(text), expected) << text;
}

TEST(Specifier, IsSplitIntoItsPartsInLowerCase)
{
    // After '#' the rest is the port, separators included: "kov#a_b-3#c" has the port "a_b-3#c"
    // and no instance or version.
    const Cases cases = {
        {"Cinmora-3.0-EN_US", "cinmora||3.0|en_us|"},
        {"pixavel_2-10.0#thread", "pixavel|2|10.0||thread"},
        {"kov-en_us", "kov|||en_us|"},
        {"kov#my-port", "kov||||my-port"},
        {"kov#a_b-3#c", "kov||||a_b-3#c"},
        {"", "||||"},
    };
    for (const auto& [text, parts] : cases) {
        const Specifier specifier(text);
        EXPECT_EQ(concat(specifier.getName(), '|', specifier.getInstance(), '|', specifier.getVersion(), '|',
                         specifier.getLocale(), '|', specifier.getPort()),
                  parts);
        EXPECT_EQ(specifier.normalized(), TqString(text).toLower());
    }
    // 255 characters is the longest text accepted. One more gives an empty specifier, not a
    // shortened one.
    EXPECT_EQ(Specifier(std::string(255, 'a')).length(), 255U);
    EXPECT_EQ(Specifier(std::string(256, 'a')), "");
}

TEST(Specifier, IsRebuiltAroundAChangedPart)
{
    Specifier specifier("app_2-1.0-de_de#port");
    EXPECT_EQ(specifier.getThreadMailbox(), "app_2-1.0-de_de#thread");
    // This mailbox drops the instance "_2" as well as the port, whereas the thread mailbox keeps
    // it.
    EXPECT_EQ(RelaywireUtils::launchParametersMailboxFor(specifier), "app-1.0-de_de#launchparams");
    // An empty instance takes its underscore away too. The chain stops at the first refused part,
    // so a failure leaves the later ones unset.
    EXPECT_TRUE(specifier.setName("Other") && specifier.setInstance("") && specifier.setPort("p"));
    EXPECT_EQ(specifier, "other-1.0-de_de#p");
}

ISOLATED_TEST(Specifier, ResolvesToTheNewestVersionInTheSystemsLocale)
{
    EXPECT_EQ(resolved("Vectrim"), "vectrim");
    // vectrim-99.0 has no locale and loses to 13.5-de_de in spite of its higher number.
    const Network network(
        installed({"vectrim-13.0-en_us", "vectrim-13.5-de_de", "vectrim-12.0-de_de", "vectrim-99.0",
                   "paginor-5.0-de_de", "paginor-5.0-en_us", "paginor-5.0-fr_fr", "unitview-3.5"}));
    // A bare major number matches any minor one, so 13 finds 13.5, while 13.00 equals 13.0 and
    // stays there. Without a match, as for fr_fr, the text comes back as it was; instance and port
    // are carried over.
    expectResolutions({
        {"vectrim", "vectrim-13.5-de_de"},
        {"vectrim-13", "vectrim-13.5-de_de"},
        {"vectrim-13.00", "vectrim-13.0-en_us"},
        {"vectrim-12.0", "vectrim-12.0-de_de"},
        {"vectrim-13-fr_fr", "vectrim-13-fr_fr"},
        {"paginor-5", "paginor-5.0-en_us"},
        {"paginor_3-5.0#p", "paginor_3-5.0-en_us#p"},
        {"unitview-3.5#ping", "unitview-3.5#ping"},
        {"unknown-1.0#ping", "unknown-1.0#ping"},
    });
    EXPECT_TRUE(resolved("unitview_2#port").isValid());
    EXPECT_FALSE(resolved("unitview-4").isValid());
}

ISOLATED_TEST(Specifier, ReadsVersionsTheSameWhereTheDecimalMarkIsAComma)
{
    WriteFile(WorkPath("comma.def"),
              "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
    WriteFile(WorkPath("comma.map"), "CHARMAP\n<U002C> \\x2c\nEND CHARMAP\n");
    // The definition covers LC_NUMERIC alone, which makes localedef warn; -c makes it write the
    // locale anyway.
    RunCommand(
        {"localedef", "-c", "-i", WorkPath("comma.def"), "-f", WorkPath("comma.map"), WorkPath("comma")});
    setenv("LOCPATH", WorkPath().c_str(), /*overwrite=*/1);
    std::setlocale(LC_NUMERIC, "comma");
    // Without a comma in effect the comparison below would pass and prove nothing. LOCPATH has to
    // be set before setlocale looks for the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    const Network network(installed({"app-3.1", "app-3.5"}));
    // Number parsing that followed the locale would stop at the dot and read 3 for both installed
    // versions.
    EXPECT_EQ(resolved("app-3.50"), "app-3.5");
}

ISOLATED_TEST(Specifier, ResolvesToARunningVersionBeforeANewerOne)
{
    const Network network(installed({"app-1.0", "app-2.0"}));
    const Stranger older("app-1.0");
    const Stranger olderInstance("app_4-1.0#port");
    // No app_5 is running, so it gets the newest installed version, 2.0, although app-1.0 runs
    // without an instance.
    expectResolutions({{"app", "app-1.0"}, {"app_4#port", "app_4-1.0#port"}, {"app_5", "app_5-2.0"}});
}

ISOLATED_TEST(Specifier, TakesOnlyInstalledVersionsAndLocales)
{
    const Network network(
        installed({"app-1.0", "app-2.5-en_us", "app-2.5-de_de", "app-3.0-de_de", "app-4.0"}));
    Specifier specifier("app_2-1.0#p");
    // Version 3.0 is installed in de_de alone, and this specifier has no locale yet.
    EXPECT_FALSE(specifier.setVersion("3.0"));
    // A leading minus makes the version an upper bound: -3.9 passes over 3.0 for the same reason
    // and settles on 2.5, filling in en_us.
    EXPECT_TRUE(specifier.setVersion("-3.9"));
    EXPECT_EQ(specifier, "app_2-2.5-en_us#p");

    EXPECT_FALSE(specifier.setLocale("fr_fr"));
    // The locale has to change first, since 3.0 exists in de_de alone.
    EXPECT_TRUE(specifier.setLocale("de_de") && specifier.setVersion("3"));
    EXPECT_EQ(specifier, "app_2-3.0-de_de#p");
    // Unlike setVersion, this drops instance, locale and port.
    EXPECT_TRUE(specifier.resetToVersion("4"));
    EXPECT_EQ(specifier, "app-4.0");
}

ISOLATED_TEST(Specifier, ResolvesWithinTheSuiteOfThisProcess)
{
    // This process is kov-5.0, which "zs/5/kov-5.*" places in version 5 of zs. So app gives 2.0
    // though 3.0 is installed, and "tool-7.*" gives 7.4, the highest 7.x, not 8.0.
    const Network network(
        installed({"app-1.0", "app-2.0", "app-3.0", "kov-5.0", "tool-7.1", "tool-7.4", "tool-8.0"}) +
        grouped({"zs/4/kov-4.0", "zs/4/app-1.0", "zs/5/app-2.0", "zs/5/tool-7.*", "zs/5/kov-5.*",
                 "malformed/entry", "zs/6/kov-6.0", "zs/6/app-3.0", "other/1/kov-5.0"}));
    expectResolutions(
        {{"app", "app-2.0"}, {"app_2#p", "app_2-2.0#p"}, {"tool", "tool-7.4"}, {"none", "none"}});
    EXPECT_EQ(Specifier("app", Resolution::kPlain), "app-3.0");

    TqString version;
    EXPECT_EQ(Specifier("kov-5.0").getGroup(&version), "zs");
    EXPECT_EQ(version, "5");
    // kov-4.5 is not listed, but kov-4.0 is, so the answer comes from version 4 of the suite. No
    // entry fits kov-1.0, which ends at app-3.0.
    EXPECT_EQ(Specifier("kov-4.5").resolveInGroup("app", "zs"), "app-1.0");
    EXPECT_EQ(Specifier("kov-1.0").resolveInGroup("app", "zs"), "app-3.0");
    EXPECT_EQ(getDefaultConnector()->resolveInGroupVersion("app", "zs", "4"), "app-1.0");
    // An unknown name gives an empty text here, whereas resolved("none") above returns its input.
    EXPECT_EQ(getDefaultConnector()->resolveInGroupVersion("none", "zs", "4"), "");

    const Stranger olderMinorVersion("tool-7.1");
    EXPECT_EQ(resolved("tool"), "tool-7.1");
}

ISOLATED_TEST(Specifier, ResolvesWhenThisProcessOrATargetHasNoVersion)
{
    // The process runs as "bare", without a version, and still counts as a member through
    // bare-1.0, so app resolves to 1.0 instead of 2.0.
    const Network network(installed({"app-1.0", "app-2.0", "tool", "tool-3.1"}) +
                              grouped({"zs/1/bare-1.0", "zs/1/app-1.0", "zs/1/tool-3.*", "zs/1/any-1.*"}),
                          "bare");
    expectResolutions({{"app", "app-1.0"}, {"tool", "tool-3.1"}, {"bare", "bare"}});
    EXPECT_EQ(Specifier("any").getGroup(), "zs");
}

ISOLATED_TEST(Specifier, IsRunningWhenOneOfItsMailboxesTakesAProbe)
{
    const Network network;
    EXPECT_TRUE(Relaywire::isRunning(kOwnSpecifier));
    EXPECT_FALSE(Relaywire::isRunning("app-1.0") || Relaywire::isRunning(""));

    Stranger thread("app-1.0#thread");
    // With a port given, that one mailbox has to exist. Without one, the thread mailbox is enough.
    EXPECT_FALSE(Relaywire::isRunning("app-1.0#port"));
    EXPECT_TRUE(Relaywire::isRunning("app-1.0"));

    // The probe is left in the mailbox by the isRunning call above, so this has to come after it.
    const Message probe = thread.awaitMessage();
    EXPECT_EQ(probe.type, "ping");
    EXPECT_TRUE(probe.sender.startsWith("kov-5.0_") && probe.sender.endsWith("#ping")) << probe.sender.view();
}

} // namespace
} // namespace TqObjects
