/*
 * Writes and reads the line format of a diagnostics tree. The append functions add one node's line
 * to a report that the caller owns; makeReadable goes the other way and lays a report out as
 * indented text, getting its lines from parseDiagnostics, which leaves each single line to
 * parseDiagnosticsLine. Parsed lines are views, so the report must outlive them.
 */
#include "protocol/Diagnostics.h"

#include "os/Clock.h"

#include <algorithm>

namespace TqObjects::RelaywireUtils {

void appendBranch(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                  const TqString& inValue)
{
    ioReport << inPath << ";1;" << inLabel << ';' << inValue << ";\n";
}

void appendLeaf(TqString& ioReport, const TqString& inPath, const TqString& inLabel, const TqString& inValue)
{
    ioReport << inPath << ";0;" << inLabel << ';' << inValue << ";\n";
}

void appendLeafIfSet(TqString& ioReport, const TqString& inPath, const TqString& inLabel,
                     const TqString& inValue)
{
    if (!inValue.empty())
        appendLeaf(ioReport, inPath, inLabel, inValue);
}

std::optional<DiagnosticsLine> parseDiagnosticsLine(std::string_view inReport)
{
    // Three and not four, because a line may come without its closing semicolon, as appendOpenLeaf
    // writes it.
    constexpr int kRequiredSeparators = 3;
    std::string_view behind = inReport;
    DiagnosticsLine line{.text = takeUpTo(behind, '\n')};
    // Counts the line feed too: for "abc\ndef" it is 4, where the next line starts.
    line.end = inReport.size() - behind.size();
    if (std::count(line.text.begin(), line.text.end(), ';') < kRequiredSeparators)
        return std::nullopt;

    std::string_view fields = line.text;
    line.path = takeUpTo(fields, ';');
    const std::string_view flag = takeUpTo(fields, ';');
    line.hasChildren = flag == "1";
    line.label = takeUpTo(fields, ';');
    line.value = takeUpTo(fields, ';');
    // An empty value is allowed, an empty path or label is not; makeReadable relies on the path
    // having a first character.
    if (line.path.empty() || line.label.empty() || (flag != "0" && flag != "1"))
        return std::nullopt;
    return line;
}

std::vector<DiagnosticsLine> parseDiagnostics(std::string_view inReport)
{
    std::vector<DiagnosticsLine> lines;
    while (!inReport.empty()) {
        // A malformed line is skipped and reading goes on. The line is cut out first, so end is
        // its length here, not a position in the report.
        if (const auto line = parseDiagnosticsLine(takeUpTo(inReport, '\n')))
            lines.push_back(*line);
    }
    return lines;
}

TqString makeReadable(std::string_view inReport)
{
    constexpr std::string_view kRule = "----------------------\n";
    TqString text = concat("Relaywire Diagnostics\n", kRule);
    for (const DiagnosticsLine& line : parseDiagnostics(inReport)) {
        // The leading slash does not count, so "/in/msg5/type" is indented by two tabs.
        const std::string indent(std::count(line.path.begin() + 1, line.path.end(), '/'), '\t');
        if (line.hasChildren)
            text << '\n' << indent << line.label << ": ";
        else
            text << indent << line.label << (line.value.empty() ? "" : " = ");
        text << line.value << '\n';
    }
    return text << kRule;
}

TqString timeOfDay(std::optional<std::int64_t> inSeconds)
{
    // A given 0 is formatted as second 0; it does not stand for the present.
    return os::formatLocalTime(inSeconds.value_or(os::nowSeconds()));
}

} // namespace TqObjects::RelaywireUtils
