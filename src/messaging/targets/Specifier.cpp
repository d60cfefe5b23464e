#include "targets/Specifier.h"

namespace TqObjects {

Specifier::Specifier(const TqString& inText, Resolution inResolution) : Specifier(inText, kMaxLength)
{
    resolve(inResolution);
}

Specifier::Specifier(const TqString& inText, std::size_t inMaxLength)
    : TqString(inText.length() <= inMaxLength ? inText.toLower() : TqString())
{}

Specifier Specifier::ofMailbox(const TqString& inName)
{
    return {inName, kMaxMailboxLength};
}

Specifier::Parts Specifier::split() const
{
    // From the outside in, because a port may hold "-" and "_", and a locale holds "_".
    std::string_view port = view();
    std::string_view locale = takeUpTo(port, '#');
    std::string_view instance = takeUpTo(locale, '-');
    const std::string_view name = takeUpTo(instance, '_');
    const bool hasVersion = !locale.empty() && locale.front() >= '0' && locale.front() <= '9';
    const std::string_view version = hasVersion ? takeUpTo(locale, '-') : std::string_view();
    return {name, instance, version, locale, port};
}

Specifier Specifier::join(const Parts& inParts)
{
    TqString text = inParts.name;
    const auto add = [&text](char inMark, const TqString& inPart) {
        if (!inPart.empty())
            text << inMark << inPart;
    };
    add('_', inParts.instance);
    add('-', inParts.version);
    add('-', inParts.locale);
    add('#', inParts.port);
    return ofMailbox(text);
}

Specifier Specifier::with(TqString Parts::*inPart, const TqString& inValue) const
{
    // No target has no instances and no ports.
    if (empty() && inPart != &Parts::name)
        return {};
    Parts parts = split();
    parts.*inPart = inValue;
    return join(parts);
}

bool Specifier::setName(const TqString& inName)
{
    *this = with(&Parts::name, inName);
    return true;
}

bool Specifier::setInstance(const TqString& inInstance)
{
    *this = withInstance(inInstance);
    return true;
}

bool Specifier::setPort(const TqString& inPort)
{
    *this = withPort(inPort);
    return true;
}

Specifier Specifier::withInstance(const TqString& inInstance) const
{
    return with(&Parts::instance, inInstance);
}

Specifier Specifier::withPort(const TqString& inPort) const
{
    return with(&Parts::port, inPort);
}

Specifier Specifier::nameAndVersion() const
{
    return join({.name = getName(), .version = getVersion()});
}

bool Specifier::resetToVersion(const TqString& inVersion)
{
    *this = join({.name = getName(), .version = inVersion});
    resolve(Resolution::kPreferRunning);
    return !empty();
}

} // namespace TqObjects
