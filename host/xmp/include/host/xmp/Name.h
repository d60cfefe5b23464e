#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace VantrelXMP {

struct Namespace
{
    std::string_view uri;
    std::string_view prefix; ///< the one to write it with; it carries no meaning
};

/// The name of a property, a struct field or a qualifier. It does not own its texts.
struct Name
{
    Namespace space;
    std::string_view local;

    friend constexpr bool operator==(const Name& inLeft, const Name& inRight)
    {
        return inLeft.local == inRight.local && inLeft.space.uri == inRight.space.uri;
    }

    friend constexpr bool operator<(const Name& inLeft, const Name& inRight)
    {
        return inLeft.local != inRight.local ? inLeft.local < inRight.local
                                             : inLeft.space.uri < inRight.space.uri;
    }
};

/// A name that owns its texts. Copies share them, since a long list repeats a few names many times.
class SharedName
{
public:
    SharedName(const Name& inName)
        : mTexts(std::make_shared<const Texts>(Texts{
              std::string(inName.space.uri), std::string(inName.space.prefix), std::string(inName.local)}))
    {}

    Name Get() const { return {{mTexts->uri, mTexts->prefix}, mTexts->local}; }

private:
    struct Texts
    {
        std::string uri;
        std::string prefix;
        std::string local;
    };

    std::shared_ptr<const Texts> mTexts;
};

} // namespace VantrelXMP
