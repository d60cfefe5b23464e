#pragma once

namespace TqObjects::RelaywireData {

/// The two process-wide switches that govern digests. Any thread may use them.
class MessageGlobals
{
public:
    struct Switches
    {
        bool authentication = true; ///< check the digests of incoming messages
        bool digest = true;         ///< write a digest line before outgoing messages
    };

    /// Gives the switches their first values. Does nothing once they have been used.
    static void create(Switches inSwitches);
    static void destroy();

    static bool getAuthentication();
    static void setAuthentication(bool inIsOn);
    static bool getDigest();
    static void setDigest(bool inIsOn);
};

} // namespace TqObjects::RelaywireData
