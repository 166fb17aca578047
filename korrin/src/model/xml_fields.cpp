/*
 * Binds attribute names to the members of a field list. The writer hands each value to the node
 * being written; the reader fetches the same name from the element at one fixed path.
 */
#include "xml_fields.h"

#include "korrin/xml_node_write.h"
#include "text_util.h"
#include "xml/xml_parse.h"

void CXmlFieldWriter::operator()(const char* szName, int32_t nValue)
{
    m_node.AddAttrib(szName, nValue);
}
void CXmlFieldWriter::operator()(const char* szName, uint32_t dwValue)
{
    m_node.AddAttrib(szName, dwValue);
}
void CXmlFieldWriter::operator()(const char* szName, const std::string& strValue)
{
    m_node.AddAttrib(szName, strValue);
}
void CXmlFieldWriter::Color(const char* szName, COLORREF clr)
{
    m_node.AddColorAttrib(szName, clr);
}

void CXmlFieldReader::operator()(const char* szName, int32_t& nValue)
{
    m_reader.GetElementAttribute(m_strPath, szName, nValue);
}

void CXmlFieldReader::operator()(const char* szName, uint32_t& dwValue)
{
    m_reader.GetElementAttribute(m_strPath, szName, dwValue);
}

void CXmlFieldReader::operator()(const char* szName, std::string& strValue)
{
    m_reader.GetElementAttribute(m_strPath, szName, strValue);
}

void CXmlFieldReader::Color(const char* szName, COLORREF& clr)
{
    m_reader.GetElementAttributeColor(m_strPath, szName, clr);
}

void CXmlFieldReader::Text(const char* szName, std::string& strValue, size_t nMaxBytes)
{
    std::string strRead;
    // Only a read that returns 0 with a non-empty value replaces strValue; any other outcome keeps
    // the member as it was.
    if (m_reader.GetElementAttribute(m_strPath, szName, strRead) == 0 && !strRead.empty())
        strValue = CutUtf8(std::move(strRead), nMaxBytes);
}
