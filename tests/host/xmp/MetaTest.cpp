/*
 * Checks the metadata model apart from media files: editing properties, copying and moving values,
 * dates, subtree and template operations, and the upkeep of document IDs. Tests mostly write their
 * properties as XML, let Meta wrap and parse them, apply an operation and compare the Outline
 * text, which shows values, nesting and order in one string. The time zone test changes the
 * environment of the process and clears it again at the end.
 */
#include "support/XMP.h"

#include <host/xmp/DocOps.h>
#include <host/xmp/Utils.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace VantrelXMP {
namespace {

using namespace Testing;

TXMPMeta Meta(std::string_view inProperties)
{
    return TXMPMeta::ParseFromBuffer(MakePacket(inProperties));
}

TEST(Meta, SettingMakesOrReshapesAValueAndDeletingNothingSucceeds)
{
    // Both properties start in the wrong shape: dc:format is a bag, not text, and altTimecode is
    // text, not a struct. Asking for the bag as simple text gives nullopt and no exception.
    TXMPMeta meta =
        Meta(Bag("dc:format", "<rdf:li>x</rdf:li>") + "<xmpDM:altTimecode>text</xmpDM:altTimecode>");
    EXPECT_EQ(meta.GetProperty(dc::kFormat), std::nullopt);

    // Nothing here exists to be deleted: Pantry is absent, altTimecode has no fields, and the bag
    // has one item, so there is no item 2.
    meta.DeleteProperty(xmpMM::kPantry);
    meta.DeleteStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue);
    meta.DeleteArrayItem(dc::kFormat, 2);
    // Setting turns the bag into text and the text into a struct, each at its old place in the
    // order, while the missing startTimecode is added at the end.
    meta.SetProperty(dc::kFormat, "y");
    meta.SetStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue, "1");
    meta.SetStructField(xmpDM::kStartTimecode, xmpDM::kTimeValue, "2");
    EXPECT_EQ(Outline(meta), "format=y altTimecode={timeValue=1} startTimecode={timeValue=2}");
}

TEST(Meta, AValueOfAnyLengthKeepsItsTextThroughCopiesMovesAndWriting)
{
    // Short texts are held in the node itself, longer ones apart, and the two sides of the border are here.
    for (const std::size_t length : {0, 1, 14, 15, 16, 17, 200'000}) {
        std::string text;
        // The cycling letters make a cut or shifted text differ, which a run of one letter could
        // hide.
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        TXMPMeta meta;
        meta.SetProperty(dc::kFormat, text);
        meta.SetStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue, text);

        const TXMPMeta copy = meta;
        TXMPMeta moved = std::move(meta);
        // Changing the moved object after the copy was taken shows that the two share no text that
        // can be changed: the copy, and the packet written from it, must keep the original.
        moved.SetProperty(dc::kFormat, "other");
        const TXMPMeta written = TXMPMeta::ParseFromBuffer(copy.SerializeToBuffer());
        for (const TXMPMeta* const each : {&copy, &written}) {
            EXPECT_EQ(each->GetProperty(dc::kFormat), text) << length;
            EXPECT_EQ(each->GetStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue), text) << length;
        }
        EXPECT_EQ(moved.GetProperty(dc::kFormat), "other");
        EXPECT_EQ(moved.GetStructField(xmpDM::kAltTimecode, xmpDM::kTimeValue), text) << length;
    }
}

TEST(Meta, APacketsNamesOutliveItsReadingAndGoWithTheLastCopyOnAnyThread)
{
    // Enough names to fill several of the reader's blocks, and a few too long to share one.
    std::string properties;
    std::string outline;
    for (int i = 0; i < 20'000; ++i) {
        // Names 0, 5,000, 10,000 and 15,000 get 2,000 extra characters.
        const std::string name = "p" + std::to_string(i) + (i % 5'000 == 0 ? std::string(2'000, 'x') : "");
        properties += "<own:" + name + ">v</own:" + name + ">";
        outline += (i ? " " : "") + name + "=v";
    }
    auto meta = std::make_unique<TXMPMeta>(Meta(properties));
    TXMPMeta copy;
    // The properties go into an empty object and the parsed one is then destroyed, so the names
    // must not depend on the object that read them.
    TXMPUtils::AppendProperties(*meta, copy);
    meta.reset();

    // The lambda takes over the remaining copy, which is thus read on another thread and destroyed
    // with the lambda. The outline is captured by reference, so the join must come before it goes
    // out of scope.
    std::thread([kept = std::move(copy), &outline] { EXPECT_EQ(Outline(kept), outline); }).join();
}

TEST(Meta, DatesAreReadOnlyWhenTheyNameAnInstant)
{
    // Accepted dates come back in one form: ".250" loses its trailing zero, a missing seconds part
    // becomes ":00", and "+00:00" becomes "Z". The refused ones name a day that 2023 lacks, the
    // hour 24, or no time zone, without which a time fits many instants.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29T23:05:09.250-09:30", "2024-02-29T23:05:09.25-09:30"},
        {"1969-12-31T00:05+00:00", "1969-12-31T00:05:00Z"},
        {"2023-02-29T00:00:00Z", "none"},
        {"2024-01-01T24:00:00Z", "none"},
        {"2024-01-01T10:00:00", "none"},
        {"2024-01-01", "none"},
        {"", "none"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<XMP_DateTime> date = XMP_DateTime::Parse(text);
        EXPECT_EQ(date ? date->ToString() : "none", expected);
    }
}

TEST(Utils, LocalTimeIsThatOfTheZoneInForceAtTheTime)
{
    // POSIX counts offsets westward, so "CET-1" is one hour ahead of UTC, with summer time from
    // the last Sunday in March to the last in October. Initialize follows each change of TZ, here
    // and after unsetenv; keep that order.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", /*overwrite=*/1);
    TXMPMeta::Initialize();
    const auto local = [](const char* inText) {
        return TXMPUtils::ConvertToLocalTime(XMP_DateTime::Parse(inText).value()).ToString();
    };
    EXPECT_EQ(local("2023-12-31T23:30:00Z"), "2024-01-01T00:30:00+01:00");
    // Noon at -04:00 is 16:00 UTC, and July is in summer time, so the result is 18:00 at +02:00.
    // The winter case above adds one hour and crosses into the next year.
    EXPECT_EQ(local("2024-07-01T12:00:00.5-04:00"), "2024-07-01T18:00:00.5+02:00");
    unsetenv("TZ");
    TXMPMeta::Initialize();
}

TEST(Utils, ASubtreeIsCopiedToAndFromTheWholePacket)
{
    TXMPMeta meta = Meta(Bag("xmpMM:Pantry", Entry("first") + Entry("second", "<own:a own:x='1'/>")));
    TXMPMeta entry = Meta("<own:old>gone</own:old>");

    // Array items count from 1, so this is the entry "second". Its fields become the top-level
    // properties of the target, and what was there before goes.
    TXMPUtils::DuplicateSubtree(meta, TXMPUtils::ComposeArrayItemPath(xmpMM::kPantry, 2), entry,
                                kWholePacket);
    EXPECT_EQ(Outline(entry), "InstanceID=second a={x=1}");

    // The way back replaces the first entry as a whole. Deleting item 2, the original, then leaves
    // just the copy to compare.
    TXMPUtils::DuplicateSubtree(entry, kWholePacket, meta,
                                TXMPUtils::ComposeArrayItemPath(xmpMM::kPantry, 1));
    meta.DeleteArrayItem(xmpMM::kPantry, 2);
    EXPECT_EQ(Outline(meta), "Pantry=Bag[{InstanceID=second a={x=1}}]");
    // A source that does not exist is an error, unlike deleting something absent.
    EXPECT_THROW(TXMPUtils::DuplicateSubtree(meta, xmpDM::kTracks, entry, kWholePacket), XMP_Error);
}

TEST(Utils, ATemplateDoesWhatItsActionsSay)
{
    // An internal ID outlives the clearing unless internal properties are included. Adding brings
    // in "added" but neither "absent", whose only field is empty, nor the internal DocumentID.
    // Replacing changes "replaced" but leaves "named" at 1, since the template's value for it is
    // empty.
    const std::pair<TemplateActions, const char*> cases[] = {
        {{.clearUnnamedProperties = true}, "named=1 replaced=2 InstanceID=4"},
        {{.clearUnnamedProperties = true, .includeInternalProperties = true}, "named=1 replaced=2"},
        {{.addNewProperties = true}, "named=1 replaced=2 unnamed=3 InstanceID=4 added=new"},
        {{.replaceExistingProperties = true}, "named=1 replaced=new unnamed=3 InstanceID=4"},
    };
    const TXMPMeta rules = Meta("<own:named/><own:replaced>new</own:replaced><own:added>new</own:added>"
                                "<own:absent own:x=''/><xmpMM:DocumentID>internal</xmpMM:DocumentID>");
    for (const auto& [actions, outline] : cases) {
        TXMPMeta meta =
            Meta("<own:named>1</own:named><own:replaced>2</own:replaced><own:unnamed>3</own:unnamed>"
                 "<xmpMM:InstanceID>4</xmpMM:InstanceID>");
        TXMPUtils::ApplyTemplate(meta, rules, actions);
        EXPECT_EQ(Outline(meta), outline);
    }
}

TEST(DocOps, AChangeRenewsTheInstanceIDAndABranchBothIDs)
{
    TXMPMeta meta = Meta("<xmpMM:DocumentID>d</xmpMM:DocumentID><xmpMM:InstanceID>i</xmpMM:InstanceID>");
    TXMPDocOps document = TXMPDocOps::OpenXMP(meta);
    // With no change noted, saving must leave both IDs alone. The document works on meta itself,
    // so its effects are read from there and meta has to outlive it.
    document.PrepareForSave();
    EXPECT_EQ(Outline(meta), "DocumentID=d InstanceID=i");

    document.NoteChange();
    document.PrepareForSave();
    const auto changed = meta.GetProperty(xmpMM::kInstanceID);
    EXPECT_NE(changed, "i");
    EXPECT_EQ(meta.GetProperty(xmpMM::kDocumentID), "d");

    // A branch needs no NoteChange of its own to renew the IDs at the next save.
    document.BranchXMP();
    document.PrepareForSave();
    EXPECT_NE(meta.GetProperty(xmpMM::kInstanceID), changed);
    EXPECT_NE(meta.GetProperty(xmpMM::kDocumentID), "d");
}

} // namespace
} // namespace VantrelXMP
