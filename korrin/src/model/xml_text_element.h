// Leaf elements of the project file that hold a text (a path, a name) and at most an "id".
#pragma once

#include <string>

class CQRXXMLDocument;

void WriteTextElement(CQRXXMLDocument& document, int nDepth, const char* szName, const std::string& strText);
void WriteIdElement(CQRXXMLDocument& document, int nDepth, const char* szName, int nId, const std::string& strText);
