/*
 * Checks the form of a trace line made of mixed argument types, and that nothing is written once
 * the source's level drops to 5.
 */
#include "Trace.h"

#include "support/Host.h"

#include <host/foundation/Debug.h>

#include <gmock/gmock.h>

namespace Ortiva {
namespace {

TEST(Trace, WritesLinesOnlyWhileTheSourceIsAtLevelSix)
{
    const Testing::TraceCapture capture;
    Trace("Found ", 2, u" in Köln");
    tzacore::debug::SetTraceLevel("Ortiva", 5);
    Trace("unheard");

    EXPECT_THAT(capture.Text(), testing::MatchesRegex("<[0-9]+> <Ortiva> <6> Found 2 in Köln\n"));
}

} // namespace
} // namespace Ortiva
