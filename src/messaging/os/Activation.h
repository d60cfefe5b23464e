#pragma once

#include "core/TqString.h"

namespace TqObjects::os {

enum class ActivationMode
{
    kWindowOfClass = 0, ///< the window that has the class
    kMainWindow = 1,    ///< the main window of the application that has a window of the class
    kMainWindowToo = 2, ///< another number for kMainWindow
};

/// Raises and focuses the first top-level window whose WM_CLASS holds inWindowClass, in any letter case.
/// Does nothing without a display or such a window, or for another mode.
void bringWindowToFront(const TqString& inWindowClass, ActivationMode inMode);

} // namespace TqObjects::os
