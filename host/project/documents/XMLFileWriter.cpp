/*
 * Writes a DataNode tree as indented XML in UTF-8. The constructor makes a root with the name and
 * version that the reader checks for, and callers fill it in before WriteToFile. That method
 * checks the depth first, then builds the whole text in memory and passes it to the file in a
 * single call.
 */
#include "documents/XMLFileWriter.h"

#include "documents/DataNode.h"

#include <host/foundation/Files.h>
#include <host/foundation/Xml.h>

#include <algorithm>

namespace CV {
namespace {

using tzacore::xml::AppendEscaped;

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

bool FitsDepth(const DataNode& inNode, int inLevels)
{
    // Each level uses up one of inLevels: with 2, the root and its children fit, but a grandchild
    // is reached with 0 and fails. The recursion thus stops at the limit however deep the tree is,
    // and AppendElement runs only on trees that passed.
    return inLevels > 0 && std::ranges::all_of(inNode.children, [inLevels](const auto& inChild) {
               return FitsDepth(*inChild, inLevels - 1);
           });
}

void AppendStartTag(std::string& ioDocument, const DataNode& inNode)
{
    // Keys and attribute names go in as they are, so they must already be valid XML names. Only
    // values and text are escaped.
    ioDocument.append("<").append(inNode.key);
    for (const auto& [name, value] : inNode.attributes) {
        ioDocument.append(" ").append(name).append("=\"");
        AppendEscaped(ioDocument, value);
        ioDocument += '"';
    }
    ioDocument += '>';
}

void AppendElement(std::string& ioDocument, const DataNode& inNode, std::size_t inIndent)
{
    ioDocument.append(inIndent, '\t');
    AppendStartTag(ioDocument, inNode);
    AppendEscaped(ioDocument, inNode.text);
    // An element without children is closed right after its text, so that no line break or tab
    // becomes part of the value.
    if (!inNode.children.empty()) {
        ioDocument += '\n';
        for (const auto& child : inNode.children)
            AppendElement(ioDocument, *child, inIndent + 1);
        ioDocument.append(inIndent, '\t');
    }
    ioDocument.append("</").append(inNode.key).append(">\n");
}

} // namespace

XMLFileWriter::XMLFileWriter()
    : mRoot(std::make_shared<DataNode>(
          DataNode{.key = kRootElement, .attributes = {{kVersionAttribute, kFormatVersion}}}))
{}

Result XMLFileWriter::WriteToFile(std::u16string_view inPath, tzacore::filesupport::SaveRules inRules,
                                  tzacore::filesupport::FileVersion* outWritten) const
{
    // A good file must not give way to one that the reader would refuse.
    if (!FitsDepth(*mRoot, tzacore::xml::kMaxDepth))
        return ZUL::kResultWriteFailed;

    std::string document(kDeclaration);
    AppendElement(document, *mRoot, /*inIndent=*/0);
    const std::error_code error = tzacore::filesupport::File(inPath).Write(document, inRules, outWritten);
    // Has its own result so that a caller can tell a file that is already there from a write that
    // failed.
    if (error == std::errc::file_exists)
        return ZUL::kResultFileExists;
    return error ? ZUL::kResultWriteFailed : ZUL::kResultOK;
}

} // namespace CV
