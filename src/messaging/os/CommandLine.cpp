#include "os/CommandLine.h"

#include <algorithm>

namespace TqObjects::os {
namespace {

constexpr std::string_view kBlanks = " \t";

/// Takes the characters at the front of ioText that are among inCharacters, and counts them.
std::size_t takeRun(std::string_view& ioText, std::string_view inCharacters)
{
    const std::size_t count = std::min(ioText.find_first_not_of(inCharacters), ioText.size());
    ioText.remove_prefix(count);
    return count;
}

std::string takeArgument(std::string_view& ioLine)
{
    std::string argument;
    bool quoted = false;
    while (true) {
        const std::size_t backslashes = takeRun(ioLine, "\\");
        const bool atQuote = ioLine.starts_with('"');
        argument.append(atQuote ? backslashes / 2 : backslashes, '\\');
        if (ioLine.empty() || (!quoted && kBlanks.find(ioLine.front()) != std::string_view::npos))
            return argument;

        if (atQuote && backslashes % 2 == 0)
            quoted = !quoted;
        else
            argument += ioLine.front();
        ioLine.remove_prefix(1);
    }
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view inLine)
{
    std::vector<std::string> arguments;
    for (takeRun(inLine, kBlanks); !inLine.empty(); takeRun(inLine, kBlanks))
        arguments.push_back(takeArgument(inLine));
    return arguments;
}

TqString quoteArgument(const TqString& inArgument)
{
    if (!inArgument.empty() && inArgument.view().find_first_of(" \t\"") == std::string_view::npos)
        return inArgument;

    TqString quoted('"');
    std::size_t backslashes = 0;
    for (const char character : inArgument.view()) {
        if (character == '"')
            quoted << std::string(backslashes + 1, '\\');
        quoted << character;
        backslashes = character == '\\' ? backslashes + 1 : 0;
    }
    return quoted << std::string(backslashes, '\\') << '"';
}

} // namespace TqObjects::os
