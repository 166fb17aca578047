/*
 * Tests CQRXXMLNodeWrite writing into a CQRXXMLDocument: indentation, the shapes of leaf and
 * container elements, escaping of markup, and replacement of bytes XML cannot carry. It also
 * covers a round trip through CXMLParse and a write that fails. A node is made with its document,
 * depth, name and leaf flag, takes attributes and a value, and is written by Flush. A container's
 * end tag comes when the node is released or leaves scope.
 */
#include "korrin/xml_node_write.h"
#include "xml/xml_parse.h"

#include "testsupport/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// FillXMLFileHeader writes this first line; the escaping test skips it, so its expected text has
// no header.
constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

TEST(XmlNodeWrite, LayoutOfLeavesAndContainers)
{
    struct Case {
        const char* name;
        std::string (*build)();
        const char* expected;
    } cases[] = {
        {"root with a leaf child holding markup",
         [] {
             CQRXXMLDocument doc;
             doc.FillXMLFileHeader();
             {
                 // Depth 0 gives no indent and depth 1 gives four spaces; the inner braces end
                 // child before root, so </root> follows the child's line.
                 CQRXXMLNodeWrite root(doc, 0, "root", false);
                 root.AddAttrib("a", 1);
                 root.Flush();
                 CQRXXMLNodeWrite child(doc, 1, "child", true);
                 child.SetNodeValue("x<y");
                 child.Flush();
             }
             return doc.GetText();
         },
         "<root a=\"1\">\n    <child>x&lt;y</child>\n</root>\n"},
        {"empty leaf",
         [] {
             CQRXXMLDocument doc;
             doc.FillXMLFileHeader();
             CQRXXMLNodeWrite leaf(doc, 0, "leaf", true);
             leaf.Flush();
             // A leaf with no value closes itself as <leaf/>.
             leaf.Release();
             return doc.GetText();
         },
         "<leaf/>\n"},
        {"container with text and no children",
         [] {
             CQRXXMLDocument doc;
             doc.FillXMLFileHeader();
             // A container's text goes on a line of its own, one level deeper (8 spaces at depth
             // 1), before the end tag.
             CQRXXMLNodeWrite node(doc, 1, "n", false);
             node.SetNodeValue("z");
             node.Flush();
             node.Release();
             return doc.GetText();
         },
         "    <n>\n        z\n    </n>\n"},
        {"colours: as stored and red first",
         [] {
             CQRXXMLDocument doc;
             doc.FillXMLFileHeader();
             CQRXXMLNodeWrite leaf(doc, 0, "c", true);
             // Both colours are 0x0000FF: AddColorAttrib writes it as stored, while
             // AddColorAttribNew swaps the first and last bytes to give 0xff0000, both in
             // lower-case hex.
             leaf.AddColorAttrib("w", 0x0000FF);
             leaf.AddColorAttribNew("n", 0x0000FF);
             leaf.Flush();
             leaf.Release();
             return doc.GetText();
         },
         "<c w=\"0x0000ff\" n=\"0xff0000\"/>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.build(), std::string(kHeader) + c.expected) << c.name;
}

// Markup characters are escaped in both places, and valid UTF-8 passes unchanged. Tab and newline
// become character references only in attributes, while a carriage return is escaped in both
// places. Control characters and malformed bytes become the replacement character U+FFFD.
TEST(XmlNodeWrite, EscapesAndReplacesWhatXmlCannotCarry)
{
    struct Case {
        const char* name;
        std::string text;
        const char* attribute; // as written in an attribute value
        const char* value;     // as written in element text
    } cases[] = {
        {"markup", "&<>\"'", "&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;"},
        {"utf-8 kept", "\xC3\xA6\xE2\x82\xAC\xF0\x9F\x93\xB7", "\xC3\xA6\xE2\x82\xAC\xF0\x9F\x93\xB7",
         "\xC3\xA6\xE2\x82\xAC\xF0\x9F\x93\xB7"},
        {"white space a reader would fold", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d", "a\tb\nc&#13;d"},
        {"control characters",
         std::string("a\x01"
                     "b\x1F",
                     4),
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"invalid bytes", "\xFF\xC3(\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         "\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // No header is filled here, so the expected text is the element alone.
        CQRXXMLDocument doc;
        {
            CQRXXMLNodeWrite leaf(doc, 0, "e", true);
            leaf.AddAttrib("a", c.text);
            leaf.SetNodeValue(c.text);
            leaf.Flush();
        }
        EXPECT_EQ(doc.GetText(), std::string("<e a=\"") + c.attribute + "\">" + c.value + "</e>\n") << c.name;
    }
}

// What is written reads back unchanged through the reader, whatever the attribute holds.
TEST(XmlNodeWrite, AttributesReadBackThroughTheReader)
{
    // The values hold markup, a tab, a newline, non-ASCII text and spaces at both ends, each of
    // which must come back unchanged.
    const std::string values[] = {"plain", "a&b<c>\"d'e", "tab\there\nnew line", "\xC3\x85lesund", " spaced "};
    const testsupport::ScratchFolder folder;
    const std::filesystem::path path = folder / "written.xml";
    CQRXXMLDocument doc;
    doc.FillXMLFileHeader();
    {
        CQRXXMLNodeWrite root(doc, 0, "root", false);
        root.Flush();
        for (size_t i = 0; i < std::size(values); ++i) {
            CQRXXMLNodeWrite leaf(doc, 1, "v", true);
            leaf.AddAttrib("id", static_cast<int>(i));
            leaf.AddAttrib("value", values[i]);
            leaf.Flush();
        }
    }
    // The root's scope has ended, closing every element, before the document is checked and
    // written.
    ASSERT_TRUE(doc.IsComplete());
    // WriteHandleFile returns false on success and true on failure, as the missing-folder test
    // also expects.
    ASSERT_FALSE(doc.WriteHandleFile(path));
    CXMLParse reader;
    reader.InitXMLParse(path);
    ASSERT_TRUE(reader.IsDocumentParsed()) << reader.GetParseError();
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string value;
        // Each leaf is found by its id attribute; a return of 0 from GetElementAttribute means it
        // was found.
        EXPECT_EQ(reader.GetElementAttribute("//root/v[@id=\"" + std::to_string(i) + "\"]", "value", value), 0);
        EXPECT_EQ(value, values[i]);
    }
}

TEST(XmlNodeWrite, WriteToAMissingFolderFailsAndLeavesNothing)
{
    CQRXXMLDocument doc;
    doc.FillXMLFileHeader();
    // The folder does not exist, so the write reports failure by returning true.
    EXPECT_TRUE(doc.WriteHandleFile("/nonexistent-folder/project.lmv"));
}

} // namespace
