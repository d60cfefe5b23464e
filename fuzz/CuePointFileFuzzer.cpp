/*
 * Feeds arbitrary bytes to the cue point import and checks that whatever it accepts survives an
 * export and a second import. Both directions use one editor and one work file, which the export
 * overwrites.
 */
#include "CuePointEditor.h"

#include "support/DescribedMedia.h"
#include "support/Host.h"

#include <ortiva/Results.h>

#include <host/project/Classes.h>

#include <cstdlib>

namespace {

using namespace Ortiva;

// Takes the list by value, so clearing the IDs for the comparison leaves the caller's list intact.
CuePointList WithoutIDs(CuePointList inCuePoints)
{
    for (CuePoint& cuePoint : inCuePoints)
        cuePoint.id = {};
    return inCuePoints;
}

} // namespace

/// Whatever is imported must come back the same from a file that we export.
extern "C" int LLVMFuzzerTestOneInput(const char* inBytes, std::size_t inSize)
{
    static const Testing::Sandbox sandbox;
    CV::RegisterClasses();
    const std::u16string path =
        Testing::Wide(Testing::WriteFile(Testing::WorkPath("cues.xml"), {inBytes, inSize}));
    const auto editor = ZUL::MakeComponent<CuePointEditor>();
    editor->SetSequence(Testing::SequenceLasting(3600));

    CuePointList imported;
    editor->ImportCuePoints(path, imported, /*inApply=*/true);
    // The list decides, not the import's result, so a partly accepted file is still checked.
    if (imported.empty())
        return 0;

    CuePointList again;
    if (Failed(editor->ExportCuePoints(path)) ||
        Failed(editor->ImportCuePoints(path, again, /*inApply=*/true)) ||
        WithoutIDs(again) != WithoutIDs(imported))
        std::abort();
    return 0;
}
