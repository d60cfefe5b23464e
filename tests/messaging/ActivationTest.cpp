/*
 * Checks on a private X server that bringing a target to the front really moves the input focus
 * and the stacking order. Desktop starts the server, points DISPLAY at it and opens plain windows
 * whose properties the tests set by hand. The code under test finds those windows through its own
 * connection, so each change is flushed by a round trip before it is called.
 */
#include "Network.h"

#include "os/Activation.h"

#include <xcb/xcb.h>

namespace TqObjects {
namespace {

using os::ActivationMode;

/// A display of its own, with an application that can open windows on it. The server ends with that client.
class Desktop
{
public:
    Desktop()
    {
        const std::string numberFile = WorkPath("display");
        // The shell receives the file name as $0 and redirects descriptor 3 into it, where the
        // server writes the number of the display it chose. Because of exec, the server takes the
        // place of the shell, so waiting for this command waits for the server.
        mServer.emplace(
            Arguments{"sh", "-c", R"(exec Xvfb -displayfd 3 -nolisten tcp -terminate 3>"$0")", numberFile});
        // The file exists before the number is in it. Only the closing newline shows that the
        // number is complete.
        EXPECT_TRUE(Eventually(
            [&] { return std::filesystem::exists(numberFile) && ReadFile(numberFile).ends_with('\n'); }));
        setenv("DISPLAY", concat(':', std::stoi(ReadFile(numberFile))).c_str(), /*overwrite=*/1);
        mConnection = xcb_connect(nullptr, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data->root;
    }

    ~Desktop()
    {
        // The server was started with -terminate and exits when its last client leaves, so the
        // wait has to come after the disconnect or it would not end.
        xcb_disconnect(mConnection);
        mServer->Wait();
    }

    xcb_window_t open(xcb_window_t inParent, const TqString& inClass = {})
    {
        const xcb_window_t window = xcb_generate_id(mConnection);
        xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, window, inParent, /*x=*/0, /*y=*/0, /*width=*/9,
                          /*height=*/9, /*border_width=*/0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT,
                          /*value_mask=*/0, nullptr);
        // WM_CLASS holds two strings, instance and class, each closed by a zero byte.
        if (!inClass.empty())
            set(window, "WM_CLASS", concat("instance", '\0', inClass, '\0'));
        xcb_map_window(mConnection, window);
        getFocus();
        return window;
    }

    // Writes the bytes as 8-bit STRING data whatever the property is, so a window id can be passed
    // as its raw memory.
    void set(xcb_window_t inWindow, std::string_view inName, std::string_view inBytes)
    {
        auto* const atom = xcb_intern_atom_reply(
            mConnection, xcb_intern_atom(mConnection, /*only_if_exists=*/0, inName.size(), inName.data()),
            nullptr);
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, inWindow, atom->atom, XCB_ATOM_STRING,
                            /*format=*/8, inBytes.size(), inBytes.data());
        std::free(atom);
        getFocus();
    }

    /// Also waits until the server has done all that was asked before.
    xcb_window_t getFocus()
    {
        auto* const reply = xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr);
        const xcb_window_t focus = reply->focus;
        std::free(reply);
        return focus;
    }

    xcb_window_t getTopmost()
    {
        auto* const tree = xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, root), nullptr);
        // The server lists children from bottom to top, so the last one is topmost. The root must
        // have at least one child.
        const xcb_window_t topmost = xcb_query_tree_children(tree)[tree->children_len - 1];
        std::free(tree);
        return topmost;
    }

    xcb_window_t root = 0;

private:
    std::optional<Command> mServer;
    xcb_connection_t* mConnection;
};

ISOLATED_TEST(Activation, RaisesAndFocusesTheWindowOfATarget)
{
    Desktop desktop;
    const xcb_window_t target = desktop.open(desktop.root, "Unitview");
    // The labelled window lies inside an unlabelled one, and it is the inner one that must get the
    // focus. Its parent was opened after the target, so the target starts out below it and has to
    // be raised.
    const xcb_window_t framed = desktop.open(desktop.open(desktop.root), "Framed");
    const Network network(TargetSection("unitview-3.5") + TargetSection("other-1.0") +
                          "WindowClassName=Framed\n");

    Relaywire::bringToFront("other");
    EXPECT_EQ(desktop.getFocus(), framed);
    Relaywire::bringToFront("unitview");
    EXPECT_EQ(desktop.getFocus(), target);
    EXPECT_EQ(desktop.getTopmost(), target);
}

ISOLATED_TEST(Activation, FindsTheMainWindowOrItsOwnerAndIgnoresOtherModes)
{
    os::bringWindowToFront("without a display", ActivationMode::kWindowOfClass);

    Desktop desktop;
    const xcb_window_t owner = desktop.open(desktop.root, "Owner");
    const xcb_window_t main = desktop.open(desktop.root, "Main");
    desktop.open(desktop.root, "Palette");
    const xcb_window_t formerFocus = desktop.getFocus();
    // None of these three calls may move the focus: Main does not yet qualify as a main window,
    // the cast gives a mode that has to be ignored, and no window has the class Unknown.
    os::bringWindowToFront("Palette", ActivationMode::kMainWindow);
    os::bringWindowToFront("Palette", static_cast<ActivationMode>(3));
    os::bringWindowToFront("Unknown", ActivationMode::kWindowOfClass);
    EXPECT_EQ(desktop.getFocus(), formerFocus);

    // A child window and a WM_PROTOCOLS property make Main eligible. The text is no real list of
    // protocols, yet the window is accepted.
    desktop.open(main);
    desktop.set(main, "WM_PROTOCOLS", "some");
    os::bringWindowToFront("Palette", ActivationMode::kMainWindow);
    EXPECT_EQ(desktop.getFocus(), main);

    // Once Main names Owner as the window it is transient for, the focus goes to Owner instead.
    desktop.set(main, "WM_TRANSIENT_FOR", {reinterpret_cast<const char*>(&owner), sizeof owner});
    os::bringWindowToFront("Palette", ActivationMode::kMainWindowToo);
    EXPECT_EQ(desktop.getFocus(), owner);
}

} // namespace
} // namespace TqObjects
