#pragma once

#include "core/TqString.h"

#include <cstdint>
#include <optional>
#include <vector>

/// Every diagnostics report is a tree, written as one "path;flag;label;value;" line to a node.
namespace TqObjects::RelaywireUtils {

/// A node that has children, and one that has none.
void appendBranch(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                  const TqString& inValue = {});
void appendLeaf(TqString& ioReport, const TqString& inPath, const TqString& inLabel, const TqString& inValue);

/// A leaf that is left out when its value is empty.
void appendLeafIfSet(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                     const TqString& inValue);

constexpr const char* onOrOff(bool inIsOn)
{
    return inIsOn ? "ON" : "OFF";
}

/// The views point into the report.
struct DiagnosticsLine
{
    std::string_view path;
    bool hasChildren = false;
    std::string_view label;
    std::string_view value;
    std::string_view text; ///< the whole line, without its line feed
    std::size_t end = 0;   ///< the position behind the line
};

/// The first line of inReport; nothing when it is malformed.
std::optional<DiagnosticsLine> parseDiagnosticsLine(std::string_view inReport);

/// All the well-formed lines.
std::vector<DiagnosticsLine> parseDiagnostics(std::string_view inReport);

/// The report as an indented text for people.
TqString makeReadable(std::string_view inReport);

/// Local time as "%H:%M:%S"; the present time when none is given.
TqString timeOfDay(std::optional<std::int64_t> inSeconds = std::nullopt);

} // namespace TqObjects::RelaywireUtils
