#include "os/Activation.h"

#include "os/Display.h"

#include <algorithm>

#include <unistd.h>

namespace TqObjects::os {
namespace {

bool hasClass(const Display& inDisplay, Window inWindow, const TqString& inClass)
{
    const TqString names = inDisplay.getProperty(inWindow, "WM_CLASS").toLower();
    for (std::string_view rest = names; !rest.empty();) {
        if (inClass.toLower() == takeUpTo(rest, '\0'))
            return true;
    }
    return false;
}

/// The applications' own top-level windows, which a window manager wraps in frames that have no class.
void collectTopLevelWindows(const Display& inDisplay, Window inParent, std::vector<Window>& ioWindows)
{
    for (const Window child : inDisplay.getChildren(inParent)) {
        if (inDisplay.getProperty(child, "WM_CLASS").empty())
            collectTopLevelWindows(inDisplay, child, ioWindows);
        else
            ioWindows.push_back(child);
    }
}

/// A window that takes part in the window manager's protocols is one that gets the system menu.
bool isMainWindow(const Display& inDisplay, Window inWindow)
{
    return inDisplay.acceptsInput(inWindow) && !inDisplay.getChildren(inWindow).empty() &&
           !inDisplay.getProperty(inWindow, "WM_PROTOCOLS").empty();
}

std::optional<Window> chooseWindow(const Display& inDisplay, const TqString& inClass, ActivationMode inMode)
{
    std::vector<Window> windows;
    collectTopLevelWindows(inDisplay, inDisplay.getRoot(), windows);
    const auto ofClass = std::find_if(windows.begin(), windows.end(), [&](Window inWindow) {
        return hasClass(inDisplay, inWindow, inClass);
    });
    if (ofClass == windows.end())
        return std::nullopt;
    if (inMode == ActivationMode::kWindowOfClass)
        return *ofClass;

    for (const Window window : windows) {
        if (inDisplay.haveSameClient(window, *ofClass) && isMainWindow(inDisplay, window))
            return inDisplay.getNumber(window, "WM_TRANSIENT_FOR").value_or(window);
    }
    return std::nullopt;
}

} // namespace

void bringWindowToFront(const TqString& inWindowClass, ActivationMode inMode)
{
    if (inWindowClass.empty() || inMode < ActivationMode::kWindowOfClass ||
        inMode > ActivationMode::kMainWindowToo)
        return;
    const Display display;
    if (!display.isOpen())
        return;
    const std::optional<Window> window = chooseWindow(display, inWindowClass, inMode);
    if (!window)
        return;

    if (display.getNumber(*window, "_NET_WM_PID") == static_cast<std::uint32_t>(getpid()))
        display.showAndRepaint(*window);
    display.activate(*window);
}

} // namespace TqObjects::os
