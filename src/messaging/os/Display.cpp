#include "os/Display.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include <xcb/xcb.h>

namespace TqObjects::os {
namespace {

template <class Reply>
auto owned(Reply* inReply)
{
    return std::unique_ptr<Reply, void (*)(void*)>(inReply, std::free);
}

} // namespace

Display::Display() : mConnection(xcb_connect(nullptr, &mScreen)) {}

Display::~Display()
{
    xcb_disconnect(mConnection);
}

bool Display::isOpen() const
{
    return xcb_connection_has_error(mConnection) == 0;
}

Window Display::getRoot() const
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
    for (int skipped = 0; skipped < mScreen; ++skipped)
        xcb_screen_next(&screen);
    return screen.data->root;
}

std::vector<Window> Display::getChildren(Window inWindow) const
{
    const auto tree =
        owned(xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, inWindow), nullptr));
    if (!tree)
        return {};
    const Window* const lowest = xcb_query_tree_children(tree.get());
    return {std::make_reverse_iterator(lowest + tree->children_len), std::make_reverse_iterator(lowest)};
}

std::uint32_t Display::getAtom(std::string_view inName) const
{
    const auto request = xcb_intern_atom(mConnection, /*only_if_exists=*/0, inName.size(), inName.data());
    const auto reply = owned(xcb_intern_atom_reply(mConnection, request, nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

TqString Display::getProperty(Window inWindow, std::string_view inName) const
{
    constexpr std::uint32_t kMostWords = 256;
    const auto request = xcb_get_property(mConnection, /*delete=*/0, inWindow, getAtom(inName),
                                          XCB_GET_PROPERTY_TYPE_ANY, /*long_offset=*/0, kMostWords);
    const auto reply = owned(xcb_get_property_reply(mConnection, request, nullptr));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

std::optional<std::uint32_t> Display::getNumber(Window inWindow, std::string_view inName, int inIndex) const
{
    const TqString bytes = getProperty(inWindow, inName);
    std::uint32_t number = 0;
    if (bytes.length() < (inIndex + 1) * sizeof number)
        return std::nullopt;
    std::memcpy(&number, bytes.c_str() + inIndex * sizeof number, sizeof number);
    return number;
}

bool Display::acceptsInput(Window inWindow) const
{
    constexpr std::uint32_t kHasInputHint = 1;
    constexpr int kInputHintIndex = 1;
    const bool hasHint = (getNumber(inWindow, "WM_HINTS").value_or(0) & kHasInputHint) != 0;
    return !hasHint || getNumber(inWindow, "WM_HINTS", kInputHintIndex) != 0U;
}

bool Display::haveSameClient(Window inFirst, Window inSecond) const
{
    // The server hands each client a range of ids, in which only the bits of the mask differ.
    return ((inFirst ^ inSecond) & ~xcb_get_setup(mConnection)->resource_id_mask) == 0;
}

void Display::showAndRepaint(Window inWindow) const
{
    xcb_map_window(mConnection, inWindow);
    xcb_clear_area(mConnection, /*exposures=*/1, inWindow, /*x=*/0, /*y=*/0, /*width=*/0, /*height=*/0);
}

void Display::activate(Window inWindow) const
{
    // Window managers obey a request of the user's where they would keep an application from taking the
    // focus.
    constexpr std::uint32_t kOnBehalfOfUser = 2;
    const xcb_client_message_event_t request{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = inWindow,
                                             .type = getAtom("_NET_ACTIVE_WINDOW"),
                                             .data = {.data32 = {kOnBehalfOfUser}}};
    xcb_send_event(mConnection, /*propagate=*/0, getRoot(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));

    const std::uint32_t onTop = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(mConnection, inWindow, XCB_CONFIG_WINDOW_STACK_MODE, &onTop);

    // Waiting for the outcome makes sure that the server has all the requests before we hang up.
    const auto focus =
        xcb_set_input_focus_checked(mConnection, XCB_INPUT_FOCUS_PARENT, inWindow, XCB_CURRENT_TIME);
    owned(xcb_request_check(mConnection, focus));
}

} // namespace TqObjects::os
