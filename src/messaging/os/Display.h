#pragma once

#include "core/TqString.h"

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace TqObjects::os {

using Window = std::uint32_t;

/// A connection to the user's X display. Only the sources of this folder use it. A window that has gone in
/// the meantime has no children and no properties.
class Display
{
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Nothing else may be called when this is false.
    bool isOpen() const;

    Window getRoot() const;

    /// The topmost first.
    std::vector<Window> getChildren(Window inWindow) const;

    /// A property's bytes, and the number at inIndex in a property that holds numbers.
    TqString getProperty(Window inWindow, std::string_view inName) const;
    std::optional<std::uint32_t> getNumber(Window inWindow, std::string_view inName, int inIndex = 0) const;

    bool acceptsInput(Window inWindow) const;
    bool haveSameClient(Window inFirst, Window inSecond) const;

    void showAndRepaint(Window inWindow) const;

    /// Raises and focuses a window, with or without a window manager.
    void activate(Window inWindow) const;

private:
    std::uint32_t getAtom(std::string_view inName) const;

    int mScreen = 0;
    xcb_connection_t* mConnection;
};

} // namespace TqObjects::os
