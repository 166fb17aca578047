/*
 * Writes one leaf element holding escaped text and, for WriteIdElement, an "id" attribute. Empty
 * text gives a self-closed tag such as <Path id="3"/>.
 */
#include "xml_text_element.h"

#include "korrin/xml_node_write.h"

void WriteTextElement(CQRXXMLDocument& document, int nDepth, const char* szName, const std::string& strText)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    element.SetNodeValue(strText);
    element.Flush();
}

void WriteIdElement(CQRXXMLDocument& document, int nDepth, const char* szName, int nId, const std::string& strText)
{
    CQRXXMLNodeWrite element(document, nDepth, szName, true);
    element.AddAttrib("id", nId);
    element.SetNodeValue(strText);
    element.Flush();
}
