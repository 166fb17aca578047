#include "testsupport/scratch_folder.h"
#include "xml/xml_parse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class XmlParseTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) { return m_dir.Write(name, text).string(); }

    void Load(const std::string& text)
    {
        ASSERT_EQ(m_reader.InitXMLParse(Write("doc.xml", text)), 1);
        ASSERT_TRUE(m_reader.IsDocumentParsed()) << m_reader.GetParseError();
    }

    testsupport::ScratchFolder m_dir;
    CXMLParse m_reader;
};

constexpr const char* kMenu = R"(<?xml version="1.0" encoding="UTF-8" ?>
<menu count="3" folder="bäck &amp; &lt;front&gt;" empty="" word="abc" neg="-1" big="99999999999" lead="12px">
    <palette>
        <color id="1" value="0x0000ff"/>
        <color id="2" value="ff"/>
        <color id="2" value="00ff00"/>
    </palette>
    <button><data name="play" x0="5"/></button>
    <title>  Hello <b>bold</b> world  </title>
    <block>
        <line>one</line>
        <line>two</line>
    </block>
    <text font="Times" size="20" color="0x123456" x0="7" y0="8"/>
    <bare/>
</menu>
)";

TEST_F(XmlParseTest, StringLookUpsReturnFoundMissingOrNoNode)
{
    Load(kMenu);
    struct Case {
        const char* path;
        const char* name;
        long result;
        const char* value;
    } cases[] = {
        {"//menu", "count", 0, "3"},
        {"//menu", "folder", 0,
         "b\xC3\xA4"
         "ck & <front>"},
        {"//menu", "empty", 0, ""},
        {"//menu", "absent", -1, ""},
        {"//nothing", "count", 1, ""},
        {"//palette/color[@id=\"2\"]", "value", 0, "ff"}, // the first of two matches
        {"//button/data[@name=\"play\"]", "x0", 0, "5"},
        {"//menu/@count", "x", 0, ""}, // not an element: found, no attribute map
        {"//menu[", "count", -1, ""},  // a path that cannot be evaluated
    };
    for (const Case& c : cases) {
        std::string value = "stale";
        EXPECT_EQ(m_reader.GetElementAttribute(c.path, c.name, value), c.result) << c.path << " " << c.name;
        EXPECT_EQ(value, c.value) << c.path << " " << c.name;
    }
}

TEST_F(XmlParseTest, NumbersAreWrittenOnlyWhenFoundAndParsed)
{
    Load(kMenu);
    struct Case {
        const char* name;
        long result;
        int nExpected;
        uint32_t dwExpected;
    } cases[] = {
        {"count", 0, 3, 3u},     {"lead", 0, 12, 12u},        // the leading number counts
        {"empty", 0, -5, 77u},                                // no number: unchanged, still found
        {"word", 0, -5, 77u},    {"neg", 0, -1, 0xFFFFFFFFu}, // "%u" wraps a negative number
        {"big", 0, -5, 77u},                                  // does not fit: unchanged
        {"absent", -1, -5, 77u},
    };
    for (const Case& c : cases) {
        int nValue = -5;
        uint32_t dwValue = 77;
        EXPECT_EQ(m_reader.GetElementAttribute("//menu", c.name, nValue), c.result) << c.name;
        EXPECT_EQ(m_reader.GetElementAttribute("//menu", c.name, dwValue), c.result) << c.name;
        EXPECT_EQ(nValue, c.nExpected) << c.name;
        EXPECT_EQ(dwValue, c.dwExpected) << c.name;
    }
    int nValue = 9;
    EXPECT_EQ(m_reader.GetElementAttribute("//nothing", "count", nValue), 1);
    EXPECT_EQ(nValue, 9);
}

TEST_F(XmlParseTest, ColourReaders)
{
    Load(kMenu);
    struct Case {
        const char* path;
        uint32_t dwColor;    // stored as written: Windows 0x00BBGGRR
        uint32_t dwColorNew; // written red first, stored with red and blue swapped
    } cases[] = {
        {"//palette/color[@id=\"1\"]", 0x0000FFu, 0xFF0000u},
        {"//palette/color[@id=\"2\"]", 0x0000FFu, 0xFF0000u}, // "ff": red as written, blue as RGB
        {"//palette/color[@id=\"3\"]", 0xABCDEFu, 0xABCDEFu}, // no such node: unchanged
    };
    for (const Case& c : cases) {
        uint32_t dwColor = 0xABCDEF;
        uint32_t dwColorNew = 0xABCDEF;
        m_reader.GetElementAttributeColor(c.path, "value", dwColor);
        m_reader.GetElementAttributeColorNew(c.path, "value", dwColorNew);
        EXPECT_EQ(dwColor, c.dwColor) << c.path;
        EXPECT_EQ(dwColorNew, c.dwColorNew) << c.path;
    }
}

TEST_F(XmlParseTest, ElementTextIsAllDescendantText)
{
    Load(kMenu);
    std::string text = "stale";
    EXPECT_EQ(m_reader.GetElementText("//title", text), 0);
    EXPECT_EQ(text, "Hello bold world");
    EXPECT_EQ(m_reader.GetElementText("//block", text), 0);
    EXPECT_EQ(text, "onetwo"); // blank text between elements is not part of the DOM's text
    EXPECT_EQ(m_reader.GetElementText("//bare", text), 0);
    EXPECT_EQ(text, "");

    text = "kept";
    EXPECT_EQ(m_reader.GetElementText("//nothing", text), -1);
    EXPECT_EQ(text, "kept");
}

TEST_F(XmlParseTest, TextInfoDefaultsWhatIsMissing)
{
    Load(kMenu);
    struct Case {
        const char* path;
        const char* font;
        int nSize;
        uint32_t dwColor;
        int x, y;
    } cases[] = {
        {"//text", "Times", 20, 0x123456u, 7, 8},
        {"//bare", "arial", 16, 0xFFFFFFu, 100, 100},
        {"//nothing", "arial", 16, 0xFFFFFFu, 100, 100},
    };
    for (const Case& c : cases) {
        std::string font = "x";
        int nSize = 0, x = 0, y = 0;
        uint32_t dwColor = 0;
        EXPECT_EQ(m_reader.GetTextInfo(c.path, font, nSize, dwColor, x, y), 0);
        EXPECT_EQ(font, c.font);
        EXPECT_EQ(nSize, c.nSize);
        EXPECT_EQ(dwColor, c.dwColor);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(XmlParseTest, UnreadableFilesLoadAsEmptyDocuments)
{
    struct Case {
        const char* name;
        const char* text;   // nullptr: the file does not exist
        const char* reason; // what the error says after the path
    } cases[] = {
        {"missing.xml", nullptr, ": cannot open the file"},
        {"broken.xml", "<menu count=\"3\">\n<open>\n</menu>",
         ":3: Opening and ending tag mismatch: open line 2 and menu"},
        {"empty.xml", "", ":1: Document is empty"},
        // An external entity is never fetched; the document does not declare it, so it is not well-formed.
        {"entity.xml", "<menu count=\"3\">&ext;</menu>", ":1: Entity 'ext' not defined"},
    };
    for (const Case& c : cases) {
        const std::string path = c.text ? Write(c.name, c.text) : (m_dir / c.name).string();
        CXMLParse reader;
        EXPECT_EQ(reader.InitXMLParse(path), 1) << c.name;
        EXPECT_FALSE(reader.IsDocumentParsed()) << c.name;
        EXPECT_EQ(reader.GetParseError(), path + c.reason) << c.name;
        std::string value;
        int nCount = 4;
        EXPECT_EQ(reader.GetElementAttribute("//menu", "count", nCount), 1) << c.name;
        EXPECT_EQ(nCount, 4);
        EXPECT_EQ(reader.GetElementText("//menu", value), -1) << c.name;
    }
}

TEST_F(XmlParseTest, LoadingAgainReplacesTheDocument)
{
    Load(kMenu);
    ASSERT_EQ(m_reader.InitXMLParse(Write("other.xml", "<other a=\"1\"/>")), 1);
    std::string value;
    EXPECT_EQ(m_reader.GetElementAttribute("//menu", "count", value), 1);
    EXPECT_EQ(m_reader.GetElementAttribute("//other", "a", value), 0);
    EXPECT_EQ(value, "1");

    ASSERT_EQ(m_reader.InitXMLParse((m_dir / "gone.xml").string()), 1);
    EXPECT_EQ(m_reader.GetElementAttribute("//other", "a", value), 1);
}

} // namespace

namespace {

TEST_F(XmlParseTest, AttributeListFollowsDocumentOrder)
{
    Load(kMenu);
    std::vector<std::string> values;
    EXPECT_EQ(m_reader.GetElementAttributeList("//palette/color", "id", values), 3);
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(m_reader.GetElementAttributeList("//palette/color", "none", values), 0);
    EXPECT_EQ(m_reader.GetElementAttributeList("//menu[", "id", values), -1);
    // The count sees the elements that lack the attribute the list asks for.
    EXPECT_EQ(m_reader.GetElementCount("//palette/color"), 3);
    EXPECT_EQ(m_reader.GetElementCount("//block/line"), 2);
    EXPECT_EQ(m_reader.GetElementCount("//nothing"), 0);
    EXPECT_EQ(m_reader.GetElementCount("//menu["), -1);
}

} // namespace

namespace {

// Elements of one name nested in each other, names in namespaces (which a plain name never selects),
// an id written through a character reference, one with a blank, and one in a namespace.
constexpr const char* kNested = R"(<r xmlns:p="urn:p">
  <a n="1" id="0"><b n="2" id="0"/><b n="3" id="1"/><a n="4" id="0"><b n="5" id="0"/></a><b n="6" id="0"/></a>
  <p:a n="7" id="0"><b n="8" id="0"/></p:a>
  <c xmlns="urn:d" n="9"><a n="10" id="0"/></c>
  <a n="11" id="&#48;" p:id="1"><b n="12" id=" 0"/><b n="13" p:id="0"/></a>
</r>
)";

// The same path in a form the quick look-up does not take, so that XPath answers it.
std::string AsXPath(const std::string& path)
{
    std::string text = std::regex_replace(path, std::regex(R"(/([A-Za-z_]))"), "/child::$1");
    return std::regex_replace(text, std::regex(R"(=")"), " = \"");
}

// The quick look-up of the readers' paths must answer exactly as XPath does.
TEST_F(XmlParseTest, IndexedPathsSelectWhatXPathSelects)
{
    Load(kNested);
    struct Case {
        const char* path;
        std::vector<std::string> expected; // the "n" of each node, in document order
    } cases[] = {
        {"//a", {"1", "4", "11"}},
        {"//a/b", {"2", "3", "5", "6", "12", "13"}},
        {"//a/b[@id=\"0\"]", {"2", "5", "6"}},
        {"//a[@id=\"0\"]", {"1", "4", "11"}},
        {"//a[@id=\"0\"]/a/b", {"5"}},
        {"//r/a[@id=\"0\"]/b[@id=\"1\"]", {"3"}},
        {"//a/b[@id=\" 0\"]", {"12"}},
        {"//b[@id=\"0\"]", {"2", "5", "6", "8"}},
        {"//a[@n=\"4\"]/b", {"5"}},
        {"//c/a", {}},
        {"//r/a/b[@id=\"2\"]", {}},
        {"//nothing/b", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> indexed;
        std::vector<std::string> searched;
        EXPECT_EQ(m_reader.GetElementAttributeList(c.path, "n", indexed), static_cast<long>(c.expected.size()))
            << c.path;
        m_reader.GetElementAttributeList(AsXPath(c.path), "n", searched);
        EXPECT_EQ(indexed, c.expected) << c.path;
        EXPECT_EQ(searched, c.expected) << AsXPath(c.path);
        std::string strFirst;
        EXPECT_EQ(m_reader.GetElementAttribute(c.path, "n", strFirst), c.expected.empty() ? 1 : 0) << c.path;
        EXPECT_EQ(strFirst, c.expected.empty() ? "" : c.expected.front()) << c.path;
    }
}

} // namespace
