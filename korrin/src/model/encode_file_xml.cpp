/*
 * Writes and reads an album's "Encode_File" element: the caller's callback supplies the attributes
 * and the file name is the text. Writing with an empty name emits the element bare; reading always
 * runs the callback, then takes the text.
 */
#include "encode_file_xml.h"

#include "korrin/xml_node_write.h"
#include "xml/xml_parse.h"

void WriteEncodeFileElement(CQRXXMLDocument& document, int nDepth, const std::string& strFile,
                            const std::function<void(CXmlFieldWriter&)>& writeFields)
{
    CQRXXMLNodeWrite encode(document, nDepth, "Encode_File", true);
    if (!strFile.empty()) {
        CXmlFieldWriter writer(encode);
        writeFields(writer);
        encode.SetNodeValue(strFile);
    }
    encode.Flush();
}

void ReadEncodeFileElement(CXMLParse& reader, const std::string& strAlbum, std::string& strFile,
                           const std::function<void(CXmlFieldReader&)>& readFields)
{
    const std::string strEncode = strAlbum + "/Encode_File";
    CXmlFieldReader fields(reader, strEncode);
    readFields(fields);
    reader.GetElementText(strEncode, strFile);
}
