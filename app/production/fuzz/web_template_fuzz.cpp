// Fuzzes the web album's template language: tokens, conditions, variables and <%= ... ;%> expressions
// over a template of any bytes. Any crash or sanitizer report fails the run, and so does a template
// that keeps the reader going (libFuzzer's time-out).
#include "production/web_album_template.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWebTemplate page;
    // Values of the kinds the pages give: text, whole numbers, a decimal, an empty one.
    page.SetVariable("AlbumTitle", "Trip <&> \"2024\"");
    page.SetVariable("ImageNum", "12");
    page.SetVariable("MaximumThumbnailWidth", "160");
    page.SetVariable("Ratio", "1.5");
    page.SetVariable("PreviousIndex", "");
    page.SetTemplate(std::string(reinterpret_cast<const char*>(data), size));
    page.ResetConditions();
    WebTemplateToken token;
    while (page.WebTemplate_ReadToken(token))
        page.WebTemplate_ProcessToken(token);
    // The pages look for their iterators this way.
    page.SetCursor(0);
    page.ResetConditions();
    page.ClearOutput();
    page.WebTemplate_SkipTo("<ca:rowiterator>");
    return 0;
}
