#pragma once

#include "core/TqString.h"
#include "protocol/Message.h"

namespace TqObjects {

/// How an incomplete specifier is completed.
enum class Resolution
{
    kNone,
    kPlain,
    kPreferRunning, ///< first tries the suite that this process belongs to
};

/// The address of an application or of one of its mailboxes: name[_instance][-version][-locale][#port], in
/// lower case. The empty specifier stands for no target. A plain value; what it tells about installed
/// targets comes from the process's connector, and without one nothing is installed.
class Specifier : public TqString
{
public:
    static constexpr std::size_t kMaxLength = 255;

    /// The mailboxes of a target add a port, and perhaps an instance, to its specifier, which may be of the
    /// longest length already.
    static constexpr std::size_t kMaxMailboxLength = kMaxLength + 64;

    Specifier() = default;

    /// A text that is too long gives the empty specifier.
    explicit Specifier(const TqString& inText, Resolution inResolution = Resolution::kNone);

    /// For the name of a mailbox, which may be longer than a specifier by its port and its instance.
    static Specifier ofMailbox(const TqString& inName);

    /// Each is empty when absent.
    TqString getName() const { return split().name; }
    TqString getInstance() const { return split().instance; }
    TqString getVersion() const { return split().version; }
    TqString getLocale() const { return split().locale; }
    TqString getPort() const { return split().port; }

    /// The empty text removes an instance or a port. Always true.
    bool setName(const TqString& inName);
    bool setInstance(const TqString& inInstance);
    bool setPort(const TqString& inPort);
    Specifier withInstance(const TqString& inInstance) const;
    Specifier withPort(const TqString& inPort) const;

    /// Rebuilt from its parts, which drops the marks of empty ones.
    Specifier normalized() const { return join(split()); }

    /// Without instance, locale and port.
    Specifier nameAndVersion() const;

    /// Takes an installed version, with its locale; "-3.9" asks for the newest up to 3.9. False, and nothing
    /// changes, when none fits.
    bool setVersion(const TqString& inVersion);

    /// Takes an installed locale of this version; the empty text asks for the system's. Fails as setVersion.
    bool setLocale(const TqString& inLocale);

    /// Drops all but the name, adds inVersion and resolves. True unless that leaves nothing.
    bool resetToVersion(const TqString& inVersion);

    /// Completes version and locale from the running and the installed targets, preferring the newest version
    /// and the system's locale. May probe mailboxes, so resolve once and keep the result.
    void resolve(Resolution inResolution);

    /// The target's executable; empty when it is not installed.
    TqString getPath() const;
    bool isValid() const { return !getPath().empty(); }

    /// The suite that the target belongs to.
    TqString getGroup(TqString* outGroupVersion = nullptr) const;

    /// The member of inGroup, by default this target's own, that goes with this target; inRequested when
    /// there is none.
    Specifier resolveInGroup(const TqString& inRequested, const TqString& inGroup = {}) const;

    /// True for this process, for a live one that it launched, and for one whose mailbox takes a message.
    bool isRunning() const;

    /// Writes an empty message to a mailbox to see whether it is there.
    static bool probe(const TqString& inSenderName, const TqString& inMailbox, std::string_view inType,
                      Serial inSerial);

    /// Ask the target's pump thread, and wait up to two seconds and one.
    TqString getStatus() const;
    bool isBusy() const;

    /// Changes to the connector's store; false when it refuses them.
    bool registerTarget(const TqString& inPath, const TqString& inDisplayName = {},
                        bool inIsShellTool = false) const;
    bool unregisterTarget() const;
    bool addGroupEntry(const TqString& inGroup, const TqString& inGroupVersion) const;
    bool removeGroupEntry(const TqString& inGroup, const TqString& inGroupVersion) const;

    /// The mailbox of the pump thread of the process that this specifier names.
    Specifier getThreadMailbox() const { return withPort(Port::kThread); }

private:
    Specifier(const TqString& inText, std::size_t inMaxLength);

    struct Parts
    {
        TqString name;
        TqString instance;
        TqString version;
        TqString locale;
        TqString port;
    };

    static Specifier join(const Parts& inParts);
    Parts split() const;
    Specifier with(TqString Parts::*inPart, const TqString& inValue) const;
};

} // namespace TqObjects
