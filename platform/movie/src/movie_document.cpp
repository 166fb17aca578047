/*
 * Loads a movie description from an XML file into a MovieDocument and works out where a keyframed
 * layer stands at a given time. LoadMovie checks that the file exists and parses it with network
 * access off. It then validates the file against a RELAX NG schema that is compiled once per
 * process. After that it reads the root's stage size, frame rate, duration and loop flag, and
 * turns each child element into a MovieLayer through ReadLayer. Because validation comes before
 * reading, the attribute helpers parse numbers without checking their form. MovieStateAt
 * interpolates the keys that ReadLayer leaves sorted by time.
 */
#include "movie/movie.h"

#include "movie_schema.h"

#include <libxml/parser.h>
#include <libxml/relaxng.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

namespace {

struct DocDeleter {
    void operator()(xmlDoc* p) const { xmlFreeDoc(p); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// The schema, parsed once for the process; validation contexts are made per movie.
xmlRelaxNGPtr Schema()
{
    // A function-local static is initialised once, even under concurrent calls. If the schema
    // fails to parse, nullptr is cached, and every later LoadMovie reports that the schema cannot
    // be read.
    static xmlRelaxNGPtr pSchema = [] {
        xmlRelaxNGParserCtxtPtr pParser = xmlRelaxNGNewMemParserCtxt(MovieSchema(), int(std::strlen(MovieSchema())));
        xmlRelaxNGPtr p = pParser ? xmlRelaxNGParse(pParser) : nullptr;
        xmlRelaxNGFreeParserCtxt(pParser);
        return p;
    }();
    return pSchema;
}

// The first of libxml2's messages about a movie, as "line N: text".
void KeepFirstError(void* pContext, xmlErrorPtr pError)
{
    auto& strError = *static_cast<std::string*>(pContext);
    // Later calls return at once after the first message is kept, so a cascade of validity errors
    // reports only its first cause.
    if (!strError.empty() || !pError || !pError->message)
        return;
    std::string strMessage = pError->message;
    while (!strMessage.empty() && strMessage.back() == '\n')
        strMessage.pop_back();
    strError = "line " + std::to_string(pError->line) + ": " + strMessage;
}

std::string Attribute(xmlNode* pNode, const char* pszName)
{
    xmlChar* pValue = xmlGetProp(pNode, reinterpret_cast<const xmlChar*>(pszName));
    // A missing attribute reads as empty, so tests such as == "true" fail and Align falls back to
    // Centre.
    std::string strValue = pValue ? reinterpret_cast<const char*>(pValue) : "";
    xmlFree(pValue);
    return strValue;
}

bool HasAttribute(xmlNode* pNode, const char* pszName)
{
    return xmlHasProp(pNode, reinterpret_cast<const xmlChar*>(pszName)) != nullptr;
}

// The schema has checked the number's form and range.
double Number(xmlNode* pNode, const char* pszName, double fallback)
{
    // An absent attribute gives the fallback, e.g. a layer without opacity gets 1.
    return HasAttribute(pNode, pszName) ? std::strtod(Attribute(pNode, pszName).c_str(), nullptr) : fallback;
}

MovieAlign Align(const std::string& strValue)
{
    if (strValue == "left" || strValue == "top")
        return MovieAlign::Start;
    if (strValue == "right" || strValue == "bottom")
        return MovieAlign::End;
    // Anything else, the empty string included, centres. This lets align and valign share one
    // mapping.
    return MovieAlign::Centre;
}

bool IsElement(xmlNode* pNode, const char* pszName)
{
    // Only the local name is compared; any namespace is ignored.
    return pNode->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0;
}

std::string ElementText(xmlNode* pNode)
{
    std::string strText;
    // Only direct text and CDATA children count, so the contents of child elements such as key
    // never enter the text.
    for (xmlNode* pChild = pNode->children; pChild; pChild = pChild->next)
        if (pChild->type == XML_TEXT_NODE || pChild->type == XML_CDATA_SECTION_NODE)
            strText += reinterpret_cast<const char*>(pChild->content);
    // Lines of the file's indentation are not part of the text.
    const size_t nFirst = strText.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return {};
    // Inner spacing is kept, e.g. "\n    Hello  world\n  " becomes "Hello  world".
    return strText.substr(nFirst, strText.find_last_not_of(" \t\r\n") - nFirst + 1);
}

MovieLayer ReadLayer(xmlNode* pNode, const MovieDocument& movie)
{
    // The element's name picks the kind. A name matching none of these leaves MovieLayer's own
    // default kind.
    static const std::pair<const char*, MovieLayerKind> kKinds[] = {
        {"fill", MovieLayerKind::Fill},       {"rect", MovieLayerKind::Rect}, {"ellipse", MovieLayerKind::Ellipse},
        {"picture", MovieLayerKind::Picture}, {"text", MovieLayerKind::Text}, {"hole", MovieLayerKind::Hole}};
    MovieLayer layer;
    for (const auto& [pszName, kind] : kKinds)
        if (IsElement(pNode, pszName))
            layer.kind = kind;
    // A fill always spans the whole stage, so its x, y, width and height attributes are not read.
    if (layer.kind == MovieLayerKind::Fill) {
        layer.width = movie.nStageWidth;
        layer.height = movie.nStageHeight;
    } else {
        layer.x = Number(pNode, "x", 0);
        layer.y = Number(pNode, "y", 0);
        layer.width = Number(pNode, "width", 0);
        layer.height = Number(pNode, "height", 0);
    }
    layer.opacity = Number(pNode, "opacity", 1);
    layer.radius = Number(pNode, "radius", 0);
    // from takes priority over color. If to is absent, ParseMovieColour fails and clrTo keeps its
    // value.
    if (HasAttribute(pNode, "from")) {
        layer.bGradient = true;
        ParseMovieColour(Attribute(pNode, "from"), layer.clrFrom);
        ParseMovieColour(Attribute(pNode, "to"), layer.clrTo);
    } else if (HasAttribute(pNode, "color")) {
        ParseMovieColour(Attribute(pNode, "color"), layer.clrFrom);
        layer.clrTo = layer.clrFrom;
    }
    layer.strColourVar = Attribute(pNode, "color-var");
    layer.bPrepared = HasAttribute(pNode, "prepared");
    // A prepared picture names its file in prepared in place of src.
    layer.strFile = Attribute(pNode, layer.bPrepared ? "prepared" : "src");
    if (layer.kind == MovieLayerKind::Text) {
        layer.strText = ElementText(pNode);
        if (HasAttribute(pNode, "font"))
            layer.strFont = Attribute(pNode, "font");
        layer.size = Number(pNode, "size", 0);
        layer.bBold = Attribute(pNode, "bold") == "true";
        layer.align = Align(Attribute(pNode, "align"));
        layer.valign = Align(Attribute(pNode, "valign"));
        layer.bScroll = Attribute(pNode, "scroll") == "up";
        layer.strTextVar = Attribute(pNode, "text-var");
        layer.strSizeVar = Attribute(pNode, "size-var");
    }
    for (xmlNode* pKey = pNode->children; pKey; pKey = pKey->next) {
        if (!IsElement(pKey, "key"))
            continue;
        MovieKey key;
        key.t = Number(pKey, "t", 0);
        key.x = Number(pKey, "x", 0);
        key.y = Number(pKey, "y", 0);
        key.scale = Number(pKey, "scale", 1);
        key.rotation = Number(pKey, "rotation", 0);
        key.opacity = Number(pKey, "opacity", 1);
        key.bEase = Attribute(pKey, "ease") == "ease";
        layer.keys.push_back(key);
    }
    // Sorting by t lets MovieStateAt walk neighbouring pairs. The sort is stable, so keys with
    // equal t keep their file order.
    std::stable_sort(layer.keys.begin(), layer.keys.end(),
                     [](const MovieKey& a, const MovieKey& b) { return a.t < b.t; });
    return layer;
}

} // namespace

// Accepts exactly six hex digits after "#" or "0x"/"0X", e.g. "#FF8000" gives 0xFF8000. On failure
// clr is left unchanged.
bool ParseMovieColour(const std::string& strText, uint32_t& clr)
{
    size_t nPrefix = 0;
    if (strText.size() == 7 && strText[0] == '#')
        nPrefix = 1;
    else if (strText.size() == 8 && strText[0] == '0' && (strText[1] == 'x' || strText[1] == 'X'))
        nPrefix = 2;
    else
        return false;
    // strtoul alone would accept signs or stop early, so "#12 456" is rejected here. The uint8_t
    // cast keeps isxdigit defined for negative chars.
    if (!std::all_of(strText.begin() + long(nPrefix), strText.end(), [](char c) { return std::isxdigit(uint8_t(c)); }))
        return false;
    clr = uint32_t(std::strtoul(strText.c_str() + nPrefix, nullptr, 16));
    return true;
}

MovieKey MovieStateAt(const std::vector<MovieKey>& keys, double t)
{
    if (keys.empty())
        return MovieKey{};
    if (t <= keys.front().t)
        return keys.front();
    // Finds the first pair whose later key is after t. With keys at 0, 2 and 4 and t = 3, the pair
    // is (2, 4) and f = 0.5. Since a.t <= t < b.t, the division never has a zero denominator.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const MovieKey& a = keys[i];
        const MovieKey& b = keys[i + 1];
        if (t >= b.t)
            continue;
        double f = (t - a.t) / (b.t - a.t);
        // The earlier key's flag eases the segment with a smoothstep, e.g. f = 0.25 becomes
        // 0.15625.
        if (a.bEase)
            f = f * f * (3 - 2 * f);
        const auto mix = [f](double from, double to) { return from + (to - from) * f; };
        // Fields that are not interpolated, bEase among them, come from the earlier key.
        MovieKey state = a;
        state.t = t;
        state.x = mix(a.x, b.x);
        state.y = mix(a.y, b.y);
        state.scale = mix(a.scale, b.scale);
        state.rotation = mix(a.rotation, b.rotation);
        state.opacity = mix(a.opacity, b.opacity);
        return state;
    }
    // Past the last key, the layer holds the last key's state.
    return keys.back();
}

bool LoadMovie(const std::string& strPath, MovieDocument& movie, std::string& strError)
{
    // Resetting first means a failed load leaves an empty document rather than the previous movie.
    movie = MovieDocument();
    strError.clear();
    std::error_code fileError;
    // The error_code overload returns false instead of throwing on a bad path.
    if (!std::filesystem::is_regular_file(strPath, fileError)) {
        strError = strPath + ": no such movie file";
        return false;
    }
    xmlRelaxNGPtr pSchema = Schema();
    if (!pSchema) {
        strError = "the movie schema cannot be read";
        return false;
    }
    // No network, no entity expansion: a movie file is data from anywhere.
    xmlParserCtxtPtr pParser = xmlNewParserCtxt();
    if (!pParser) {
        strError = "out of memory";
        return false;
    }
    DocPtr pDoc(
        xmlCtxtReadFile(pParser, strPath.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!pDoc) {
        std::string strParseError;
        KeepFirstError(&strParseError, xmlCtxtGetLastError(pParser));
        strError = strPath + ": " + (strParseError.empty() ? "cannot be read" : strParseError);
    }
    // The parser context is freed on both paths; the document is released by DocPtr on every
    // return.
    xmlFreeParserCtxt(pParser);
    if (!pDoc)
        return false;
    std::string strValidityError;
    xmlRelaxNGValidCtxtPtr pValidator = xmlRelaxNGNewValidCtxt(pSchema);
    if (!pValidator) {
        strError = "out of memory";
        return false;
    }
    xmlRelaxNGSetValidStructuredErrors(pValidator, KeepFirstError, &strValidityError);
    const int nValid = xmlRelaxNGValidateDoc(pValidator, pDoc.get());
    xmlRelaxNGFreeValidCtxt(pValidator);
    // Any nonzero result, whether invalid or an internal error, is reported as not a movie.
    if (nValid != 0) {
        strError = strPath + ": not a movie: " + (strValidityError.empty() ? "invalid" : strValidityError);
        return false;
    }

    xmlNode* pRoot = xmlDocGetRootElement(pDoc.get());
    // Without attributes the stage is 768x576 at 25 fps for 1 second. The movie loops unless loop
    // is "false".
    movie.nStageWidth = int(Number(pRoot, "width", 768));
    movie.nStageHeight = int(Number(pRoot, "height", 576));
    movie.dFps = Number(pRoot, "fps", 25);
    movie.dDuration = Number(pRoot, "duration", 1);
    movie.bLoop = Attribute(pRoot, "loop") != "false";
    // A bare file name lies in the current folder.
    const std::filesystem::path folder = std::filesystem::path(strPath).parent_path();
    // "intro.xml" has an empty parent and becomes "."; "/a/b.xml" gives "/a".
    movie.strFolder = folder.empty() ? "." : folder.string();
    // The stage size must be set before this loop, because ReadLayer copies it into fills.
    for (xmlNode* pNode = pRoot->children; pNode; pNode = pNode->next)
        if (pNode->type == XML_ELEMENT_NODE)
            movie.layers.push_back(ReadLayer(pNode, movie));
    return true;
}
