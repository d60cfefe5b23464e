/*
 * Checks that NodeList keeps its nodes in order while they are added, inserted, moved and erased,
 * and that a copy taken midway is unaffected by later edits.
 */
#include <host/xmp/Node.h>

#include <gtest/gtest.h>

#include <iterator>

namespace VantrelXMP {
namespace {

using Kind = Node::Kind;

Node TextNode(std::string_view inText)
{
    return Node(Name{{"http://example.org/own/", "own"}, "v"}, Kind::kText, inText);
}

std::string Texts(const NodeList& inNodes)
{
    std::string texts;
    for (const Node& node : inNodes)
        texts.append(node.text).append(" ");
    return texts;
}

TEST(NodeList, KeepsItsOrderThroughEveryEditAlsoOfANodeThatItHolds)
{
    NodeList nodes;
    for (const char* text : {"a", "b", "a long text that is held apart"})
        nodes.push_back(TextNode(text));
    nodes.shrink_to_fit();
    nodes.push_back(nodes[2]); // from a full list, which must move to grow
    nodes.emplace(nodes.begin(), TextNode("first"));
    const NodeList copy = nodes;

    NodeList more;
    more.push_back(TextNode("x"));
    more.push_back(TextNode("y"));
    // Two nodes go in at index 2, giving "first a x y b" and the two long texts. Erasing index 1
    // removes "a", and erase_if then removes "y" and reports one node gone, which leaves "first x
    // b" in front.
    nodes.insert(nodes.begin() + 2, std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    nodes.erase(nodes.begin() + 1);
    EXPECT_EQ(erase_if(nodes, [](const Node& inNode) { return inNode.text == "y"; }), 1u);

    EXPECT_EQ(Texts(nodes), "first x b a long text that is held apart a long text that is held apart ");
    EXPECT_EQ(Texts(copy), "first a b a long text that is held apart a long text that is held apart ");
    nodes.erase(nodes.begin(), nodes.end());
    EXPECT_TRUE(nodes.empty());
}

} // namespace
} // namespace VantrelXMP
